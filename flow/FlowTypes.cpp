#include "flow/FlowTypes.h"

#include "engine/content/ComponentTypeRegistry.h"

void RegisterFlowTypes(Engine::ComponentTypeRegistry& /*registry*/)
{
}
