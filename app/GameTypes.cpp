#include "app/GameTypes.h"

#include "app/PlaceableTypes.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "flow/FlowTypes.h"
#include "flow/vfx/EffectsTypes.h"
#include "simulation/SimulationTypes.h"

void RegisterGameTypes(Engine::ComponentTypeRegistry& registry)
{
    RegisterSimulationTypes(registry);
    RegisterFlowTypes(registry);
    RegisterEffectsTypes(registry);
    registry.Register<SceneAnalytics>("Analytics");
    registry.Register<SceneCamera>("Camera");
}
