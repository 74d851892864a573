#include "app/GameTypes.h"

#include "building/BuildingTypes.h"
#include "flow/FlowTypes.h"
#include "services/ServicesTypes.h"
#include "simulation/SimulationTypes.h"
#include "simulation/state/SettingsAssets.h"

void RegisterGameTypes(Engine::ComponentTypeRegistry& registry)
{
    RegisterServicesTypes(registry);
    RegisterSimulationTypes(registry);
    RegisterBuildingTypes(registry);
    RegisterFlowTypes(registry);
}

void RegisterGameAssets(Engine::AssetTypeRegistry& registry)
{
    RegisterSettingsAssets(registry);
    RegisterSimulationAssets(registry);
    RegisterBuildingAssets(registry);
    RegisterFlowAssets(registry);
}
