#include "building/BuildingTypes.h"

#include "building/AgroFenceShop.h"
#include "building/AllyGirlShop.h"
#include "building/BonusManager.h"
#include "building/CarShop.h"
#include "building/ElectroShop.h"
#include "building/EngineeringShop.h"
#include "building/GeneralShop.h"
#include "building/HealBonus.h"
#include "building/MagnetBonus.h"
#include "building/MagnetMineAuthoring.h"
#include "building/MagnetMineBonus.h"
#include "building/MineShop.h"
#include "building/NukeBonus.h"
#include "building/NukeDrop.h"
#include "building/NukePoints.h"
#include "building/PricesSO.h"
#include "building/SavedFenceAuthoring.h"
#include "building/ShopZoneController.h"
#include "building/ShopZoneDataAuthoring.h"
#include "building/SoldierShop.h"
#include "building/StandingBonusZoneAuthoring.h"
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

    // The bonus buttons, the standing zones' authoring and magnet mine, and the nuke.
    registry.Register<HealBonus>();
    registry.Register<UI::MagnetBonus>();
    registry.Register<UI::NukeBonus>();
    registry.Register<StandingBonusZoneAuthoring>();
    registry.Register<MagnetMineBonus>();
    registry.Register<MagnetMineAuthoring>();
    registry.Register<NukePoints>();
    registry.Register<NukeDrop>();
}

void RegisterBuildingAssets(Engine::AssetTypeRegistry& registry)
{
    registry.Register<PricesSO>();
}
