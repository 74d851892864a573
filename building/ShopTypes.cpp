/*
 * Maps names to types in the registries that the caller passes in: zone parts and shops go to the
 * component registry, the price asset to the asset registry. Nothing is kept here, so the two
 * functions do not depend on each other's order.
 */
#include "building/ShopTypes.h"

#include "building/AgroFenceShop.h"
#include "building/AllyGirlShop.h"
#include "building/CarShop.h"
#include "building/ElectroShop.h"
#include "building/EngineeringShop.h"
#include "building/GeneralShop.h"
#include "building/MineShop.h"
#include "building/PricesSO.h"
#include "building/ShopZoneController.h"
#include "building/ShopZoneDataAuthoring.h"
#include "building/SoldierShop.h"
#include "building/TurretShop.h"
#include "building/WorldFillBar.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"

void RegisterShopTypes(Engine::ComponentTypeRegistry& registry)
{
    // The zone: its controller, its entity's conversion and the bar of its display.
    registry.Register<ShopZoneController>("ShopZoneController");
    registry.Register<ShopZoneDataAuthoring>("ShopZoneDataAuthoring");
    registry.Register<WorldFillBar>("WorldFillBar");

    // What the zones sell.
    registry.Register<GeneralShop>("GeneralShop");
    // Each name is spelled like its class; a further shop needs its own line here and its header
    // above.
    registry.Register<SoldierShop>("SoldierShop");
    registry.Register<EngineeringShop>("EngineeringShop");
    registry.Register<MineShop>("MineShop");
    registry.Register<ElectroShop>("ElectroShop");
    registry.Register<AgroFenceShop>("AgroFenceShop");
    registry.Register<TurretShop>("TurretShop");
    registry.Register<CarShop>("CarShop");
    registry.Register<AllyGirlShop>("AllyGirlShop");
}

void RegisterShopAssets(Engine::AssetTypeRegistry& registry)
{
    // PricesSO derives from Asset, not Behaviour, so it belongs in this registry.
    registry.Register<PricesSO>("PricesSO");
}
