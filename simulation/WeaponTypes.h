#pragma once

namespace Engine
{
class ComponentTypeRegistry;
}

// Registers the authored behaviours of the weapons with the content loader: WeaponController (one weapon
// model) and WeaponModelChanger (the hero's two hands). Call once per registry.
void RegisterWeaponTypes(Engine::ComponentTypeRegistry& registry);
