#pragma once

#include "building/AgroFenceSettingsSO.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <vector>

// An agro fence: hidden and harmless until its shop is bought, with the damage of the saved level; it
// registers with the agro-fence shop, whose cards set its health, zone and damage. The same object carries
// the building conversion (its health and work site).
class AgroFenceModelsAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(AgroFenceModelsAuthoring, OUTPOST_FIELD(_maxDamagedPercent, Engine::Between(0, 1)),
                   OUTPOST_FIELD(_model, Engine::NotNull()), OUTPOST_FIELD(_spawnEffect),
                   OUTPOST_FIELD(_colliders, Engine::NonEmpty()), OUTPOST_FIELD(_agroFenceSettings, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    float _maxDamagedPercent = 0.75f;
    Engine::Ref<Engine::GameObject> _model;
    Engine::Ref<Engine::ParticleSystem> _spawnEffect;
    std::vector<Engine::Ref<Engine::GameObject>> _colliders;
    Engine::AssetRef<AgroFenceSettingsSO> _agroFenceSettings;
};
