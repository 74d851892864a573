#include "building/BuildingTypes.h"

#include "building/AgroFenceShop.h"
#include "building/AllyGirlAnimation.h"
#include "building/AllyGirlAuthoring.h"
#include "building/AllyGirlSettingsSO.h"
#include "building/AllyGirlShop.h"
#include "building/AllyGirlWeaponSettingsSO.h"
#include "building/BonusManager.h"
#include "building/CarAuthoring.h"
#include "building/CarSettingsSO.h"
#include "building/CarShop.h"
#include "building/ElectroShop.h"
#include "building/EngineeringShop.h"
#include "building/GeneralShop.h"
#include "building/MineShop.h"
#include "building/PricesSO.h"
#include "building/SavedFenceAuthoring.h"
#include "building/ShopZoneController.h"
#include "building/ShopZoneDataAuthoring.h"
#include "building/SoldierAnimation.h"
#include "building/SoldierDataAuthoring.h"
#include "building/SoldierShop.h"
#include "building/SoldierWeaponAuthoring.h"
#include "building/SoldierWeaponModel.h"
#include "building/StandingBonusZoneController.h"
#include "building/TurretShop.h"
#include "building/WorldFillBar.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"

void RegisterBuildingTypes(Engine::ComponentTypeRegistry& registry)
{
    // The zone: its controller, its entity's conversion and the bar of its display.
    registry.Register<ShopZoneController>();
    registry.Register<ShopZoneDataAuthoring>();
    registry.Register<WorldFillBar>();

    // What the zones sell.
    registry.Register<GeneralShop>();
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
    registry.Register<BonusManager>();
    registry.Register<StandingBonusZoneController>();

    // Defenders: the soldiers, the ally and the car.
    registry.Register<SoldierDataAuthoring>();
    registry.Register<SoldierWeaponAuthoring>();
    registry.Register<SoldierWeaponModel>();
    registry.Register<SoldierAnimation>();
    registry.Register<AllyGirlAuthoring>();
    registry.Register<AllyGirlAnimation>();
    registry.Register<CarAuthoring>();
}

void RegisterBuildingAssets(Engine::AssetTypeRegistry& registry)
{
    registry.Register<PricesSO>();

    // Defenders.
    registry.Register<AllyGirlSettingsSO>();
    registry.Register<AllyGirlWeaponSettingsSO>();
    registry.Register<CarSettingsSO>();
}
