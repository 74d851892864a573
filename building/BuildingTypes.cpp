#include "building/BuildingTypes.h"

#include "building/BonusManager.h"
#include "engine/content/ComponentTypeRegistry.h"

void RegisterBuildingTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<BonusManager>();
}
