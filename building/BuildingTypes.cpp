#include "building/BuildingTypes.h"

#include "building/BonusManager.h"
#include "building/SavedFenceAuthoring.h"
#include "building/StandingBonusZoneController.h"
#include "engine/content/ComponentTypeRegistry.h"

void RegisterBuildingTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<BonusManager>();
    registry.Register<SavedFenceAuthoring>();
    registry.Register<StandingBonusZoneController>();
}
