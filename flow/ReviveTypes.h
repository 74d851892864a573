#pragma once

namespace Engine
{
class ComponentTypeRegistry;
} // namespace Engine

// Registers the revive offer's behaviours with the content loader.
void RegisterReviveTypes(Engine::ComponentTypeRegistry& registry);
