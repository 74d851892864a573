/*
 * Lists the building classes that content may name, in two registries: behaviours placed on scene
 * objects, and settings assets those behaviours refer to. Both functions only add types and create
 * nothing. Plain entity components such as CarData have no entry, since conversion adds them in
 * code, and neither do systems such as CarHitSystem.
 */
#include "building/BuildingTypes.h"

#include "building/AgroFenceModelsAuthoring.h"
#include "building/AgroFenceSettingsSO.h"
#include "building/AgroFenceShop.h"
#include "building/AgroFenceTest.h"
#include "building/AgroFenceTriggerAuthoring.h"
#include "building/AllyGirlAnimation.h"
#include "building/AllyGirlAuthoring.h"
#include "building/AllyGirlSettingsSO.h"
#include "building/AllyGirlShop.h"
#include "building/AllyGirlWeaponSettingsSO.h"
#include "building/BonusManager.h"
#include "building/CarAuthoring.h"
#include "building/CarSettingsSO.h"
#include "building/CarShop.h"
#include "building/ElectroBulletAuthoring.h"
#include "building/ElectroShop.h"
#include "building/ElectroTurretAuthoring.h"
#include "building/EngineerAnimation.h"
#include "building/EngineerBuildingAuthoring.h"
#include "building/EngineerBuildingPartTagAuthoring.h"
#include "building/EngineerDataAuthoring.h"
#include "building/EngineeringBuildModelsAuthoring.h"
#include "building/EngineeringShop.h"
#include "building/FenceTurretAuthoring.h"
#include "building/FenceTurretSettingsSO.h"
#include "building/GatesDataAuthoring.h"
#include "building/GeneralShop.h"
#include "building/HealBonus.h"
#include "building/MagnetBonus.h"
#include "building/MagnetMineAuthoring.h"
#include "building/MagnetMineBonus.h"
#include "building/MineAuthoring.h"
#include "building/MineSettingsSO.h"
#include "building/MineShop.h"
#include "building/NukeBonus.h"
#include "building/NukeDrop.h"
#include "building/NukePoints.h"
#include "building/PricesSO.h"
#include "building/SavedFenceAuthoring.h"
#include "building/ShopZoneBuildingAuthoring.h"
#include "building/ShopZoneController.h"
#include "building/ShopZoneDataAuthoring.h"
#include "building/ShopZoneVendingModelAuthoring.h"
#include "building/SoldierAnimation.h"
#include "building/SoldierDataAuthoring.h"
#include "building/SoldierShop.h"
#include "building/SoldierWeaponAuthoring.h"
#include "building/SoldierWeaponModel.h"
#include "building/StandingBonusZoneAuthoring.h"
#include "building/StandingBonusZoneController.h"
#include "building/TurretSettingsSO.h"
#include "building/TurretShop.h"
#include "building/WorldFillBar.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"

// A component block in content holds its class name under "type", so a new authored behaviour
// needs its own line here as well as its header above. The groups are for the reader only; a class
// belongs in one of them, once.
void RegisterBuildingTypes(Engine::ComponentTypeRegistry& registry)
{
    // The zone: its controller, its entity's conversion and the bar of its display.
    registry.Register<ShopZoneController>();
    registry.Register<ShopZoneDataAuthoring>();
    registry.Register<WorldFillBar>();

    // What the zones sell.
    registry.Register<GeneralShop>();
    // The common base BaseShopController is not listed: its OnUpgrade is pure virtual, so it
    // cannot be created. Its required `shopType` field still applies to the shops derived from it,
    // and two shops with the same value would share one saved level.
    registry.Register<SoldierShop>();
    registry.Register<EngineeringShop>();
    registry.Register<MineShop>();
    registry.Register<ElectroShop>();
    registry.Register<AgroFenceShop>();
    registry.Register<TurretShop>();
    registry.Register<CarShop>();
    registry.Register<AllyGirlShop>();

    // Fences, bonuses.
    registry.Register<SavedFenceAuthoring>();
    // The manager's entries refer to their buttons through the base type UI::BaseBonus, so
    // registering the manager does not cover the button classes; those have their own lines
    // further down.
    registry.Register<BonusManager>();
    registry.Register<StandingBonusZoneController>();

    // Buildings: health and work site, the engineers' trigger, the model sets.
    registry.Register<EngineerBuildingAuthoring>();
    registry.Register<EngineerBuildingPartTagAuthoring>();
    registry.Register<EngineeringBuildModelsAuthoring>();
    registry.Register<GatesDataAuthoring>();

    // The defences: fence turrets, the electro turret and its charge, mines, agro fences.
    registry.Register<FenceTurretAuthoring>();
    registry.Register<ElectroTurretAuthoring>();
    registry.Register<ElectroBulletAuthoring>();
    registry.Register<MineAuthoring>();
    registry.Register<AgroFenceModelsAuthoring>();
    registry.Register<AgroFenceTriggerAuthoring>();
    registry.Register<AgroFenceTest>();

    // Defenders: the soldiers, the ally and the car.
    registry.Register<SoldierDataAuthoring>();
    registry.Register<SoldierWeaponAuthoring>();
    registry.Register<SoldierWeaponModel>();
    registry.Register<SoldierAnimation>();
    registry.Register<AllyGirlAuthoring>();
    registry.Register<AllyGirlAnimation>();
    // The car's `_settings` field must not be null, so content with a car also needs CarSettingsSO
    // from RegisterBuildingAssets. Filling only this registry is not enough to load it.
    registry.Register<CarAuthoring>();
    registry.Register<EngineerDataAuthoring>();
    registry.Register<EngineerAnimation>();

    // The shop zones' buildings and their looks.
    registry.Register<ShopZoneBuildingAuthoring>();
    registry.Register<ShopZoneVendingModelAuthoring>();

    // The bonus buttons, the standing zones' authoring and magnet mine, and the nuke.
    registry.Register<HealBonus>();
    // This class and the next live in the UI namespace, unlike HealBonus above them, so they need
    // the qualifier.
    registry.Register<UI::MagnetBonus>();
    registry.Register<UI::NukeBonus>();
    registry.Register<StandingBonusZoneAuthoring>();
    registry.Register<MagnetMineBonus>();
    registry.Register<MagnetMineAuthoring>();
    registry.Register<NukePoints>();
    registry.Register<NukeDrop>();
}

// Kept apart from the behaviours because assets have a registry of their own; a settings class
// added to the other function would not be found as an asset.
void RegisterBuildingAssets(Engine::AssetTypeRegistry& registry)
{
    registry.Register<PricesSO>();

    // The defences' tuning.
    registry.Register<FenceTurretSettingsSO>();
    registry.Register<TurretSettingsSO>();
    registry.Register<MineSettingsSO>();
    registry.Register<AgroFenceSettingsSO>();

    // Defenders.
    registry.Register<AllyGirlSettingsSO>();
    // Registered besides its base MachineGunSettingsSO role because the `_angle` and
    // `_bulletAmount` arrays, and the overrides that read them, exist only in this class.
    registry.Register<AllyGirlWeaponSettingsSO>();
    // CarAuthoring reads this asset at conversion, taking the entries of level 0 for damage,
    // impulse and speed.
    registry.Register<CarSettingsSO>();
}
