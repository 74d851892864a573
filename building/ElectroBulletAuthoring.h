#pragma once

#include "building/TurretSettingsSO.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"

// The electro turret's charge: its hit effect and the level-0 stun radius and time; it faces along its
// flight.
class ElectroBulletAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(ElectroBulletAuthoring, OUTPOST_FIELD(_settings, Engine::NotNull()), OUTPOST_FIELD(_hitEffect));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::AssetRef<TurretSettingsSO> _settings;
    Engine::TemplateRef _hitEffect;
};
