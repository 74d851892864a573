/*
 * Adds two behaviour types to the caller's registry and keeps no state of its own.
 */
#include "services/ServicesTypes.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "services/Analytics.h"
#include "services/ShopZoneAdManager.h"

void RegisterServicesTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<Analytics>();
    registry.Register<ShopZoneAdManager>();
}
