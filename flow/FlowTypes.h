#pragma once

namespace Engine
{
class ComponentTypeRegistry;
}

// Registers every authored behaviour of the game flow (loader, level flow, UI) with the content loader.
void RegisterFlowTypes(Engine::ComponentTypeRegistry& registry);
