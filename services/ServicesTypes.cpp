#include "services/ServicesTypes.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "services/Analytics.h"

void RegisterServicesTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<Analytics>();
}
