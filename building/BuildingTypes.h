#pragma once

namespace Engine
{
class ComponentTypeRegistry;
}

// Registers the buildings' authored behaviours with the content loader: the bonus manager of the game
// scene. Call once per registry.
void RegisterBuildingTypes(Engine::ComponentTypeRegistry& registry);
