#include "simulation/SimulationTypes.h"

#include "engine/content/ComponentTypeRegistry.h"

void RegisterSimulationTypes(Engine::ComponentTypeRegistry& /*registry*/)
{
}
