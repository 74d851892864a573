#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "simulation/state/MachineGunSettingsSO.h"

// Makes the character's own entity its gun: a right-hand rifle that aims with the character's own aim and
// reports shots in its own mailbox, with the fire values of the settings' first level; the settings' bullet
// template, converted once through the scene's spawner, gets the first level's damage, hits and knock-back.
// Soldiers carry it, and so does the ally with settings of her own (and a bullet template of her own, since
// her cards rewrite its damage).
class SoldierWeaponAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(SoldierWeaponAuthoring, OUTPOST_FIELD(_settings, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::AssetRef<MachineGunSettingsSO> _settings;
};
