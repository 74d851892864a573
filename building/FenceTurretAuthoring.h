#pragma once

#include "building/FenceTurretSettingsSO.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <vector>

// A fence turret: hidden and not built at first, with the level-0 range and rate; it stands on the fences
// named and registers with the turret shop, which builds it when a card asks.
class FenceTurretAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(FenceTurretAuthoring, OUTPOST_FIELD(_settings, Engine::NotNull()),
                   OUTPOST_FIELD(_normal, Engine::NotNull()), OUTPOST_FIELD(_upgraded, Engine::NotNull()),
                   OUTPOST_FIELD(_stick, Engine::NotNull()), OUTPOST_FIELD(_normalShootPoint, Engine::NotNull()),
                   OUTPOST_FIELD(_upgradedShootPoint, Engine::NotNull()), OUTPOST_FIELD(_normalPS),
                   OUTPOST_FIELD(_upgradedPS), OUTPOST_FIELD(_connectedFences));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::AssetRef<FenceTurretSettingsSO> _settings;
    Engine::Ref<Engine::MeshRenderer> _normal;
    Engine::Ref<Engine::MeshRenderer> _upgraded;
    Engine::Ref<Engine::MeshRenderer> _stick;
    Engine::Ref<Engine::Transform> _normalShootPoint;
    Engine::Ref<Engine::Transform> _upgradedShootPoint;
    Engine::Ref<Engine::ParticleSystem> _normalPS;
    Engine::Ref<Engine::ParticleSystem> _upgradedPS;
    std::vector<Engine::Ref<Engine::GameObject>> _connectedFences;
};
