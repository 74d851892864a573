/*
 * Converts the turret into an entity that carries its firing data and its converted bullet, then
 * registers it with ElectroShop. The save record decides whether it starts enabled or waits for
 * the purchase.
 */
#include "building/ElectroTurretAuthoring.h"

#include "building/ElectroShop.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "simulation/ElectroComponents.h"
#include "simulation/EntitySpawner.h"
#include "simulation/WeaponComponents.h"
#include "simulation/state/SaveFile.h"

void ElectroTurretAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                     Engine::GameObjectConversionSystem& conversionSystem)
{
    const TurretSettingsSO& settings = *_settings;
    const Engine::Entity bullet = EntitySpawner::ConvertReferenced(settings.bullet, conversionSystem);
    dstManager.Add(entity, SharedECS::Components::TurretData{settings.GetFireRate(0), settings.GetDistance(0), 0.0,
                                                             settings._rotationSpeed,
                                                             conversionSystem.GetPrimaryEntity(_shootPoint.Get()),
                                                             conversionSystem.GetPrimaryEntity(_muzzleFlash.Get())});
    dstManager.Add(entity, Characters::MachineGun::WeaponBullet{bullet, 1});
    // Set whether or not the turret was bought, because ElectroShop::EnableTurret needs this
    // handle to wake a disabled one. ElectroShop::Awake clears it, so conversion has to come after
    // that.
    ElectroShop::electroTurret = entity;
    if (!SaveFile::instance().gameData.GetShopItemBuilt(UpgradeMode::electro))
    {
        // A resumed attempt with the turret already bought skips this and starts with it running.
        dstManager.Add(entity, Engine::Disabled{});
    }
}
