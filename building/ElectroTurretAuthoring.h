#pragma once

#include "building/TurretSettingsSO.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// The level's electro turret: level-0 rate and range, its muzzle and muzzle flash (children of the turret),
// its charge. It publishes itself to the electro shop and stays switched off (disabled) until the attempt's
// save says the turret was bought.
class ElectroTurretAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(ElectroTurretAuthoring, OUTPOST_FIELD(_settings, Engine::NotNull()),
                   OUTPOST_FIELD(_shootPoint, Engine::NotNull()), OUTPOST_FIELD(_muzzleFlash));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::AssetRef<TurretSettingsSO> _settings;
    Engine::Ref<Engine::GameObject> _shootPoint;
    Engine::Ref<Engine::GameObject> _muzzleFlash;
};
