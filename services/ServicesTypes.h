#pragma once

namespace Engine
{
class ComponentTypeRegistry;
}

// Registers the services' authored behaviours with the content loader: the persistent Analytics start-up
// object of the loader scene and the rewarded offer of a level's layout (ShopZoneAdManager). Call once per
// registry.
void RegisterServicesTypes(Engine::ComponentTypeRegistry& registry);
