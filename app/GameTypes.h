#pragma once

namespace Engine
{
class ComponentTypeRegistry;
}

// Registers every behaviour and authoring type the game's content may name: the combat simulation's, the
// game flow's, the visual effects', the persistent Analytics object and the camera. Call once per registry.
void RegisterGameTypes(Engine::ComponentTypeRegistry& registry);
