#pragma once

namespace Engine
{
class ComponentTypeRegistry;
}

// Registers every authored behaviour and conversion class of the combat simulation with the content
// loader, so templates and scenes can name them.
void RegisterSimulationTypes(Engine::ComponentTypeRegistry& registry);
