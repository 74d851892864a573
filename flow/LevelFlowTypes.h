#pragma once

namespace Engine
{
class AssetTypeRegistry;
class ComponentTypeRegistry;
} // namespace Engine

// Registers the behaviours of the level's life cycle with the content loader: the level controller and
// layout, the joystick, the pause panel, the screen hub with its panels and counter, and the singletons the
// level flow talks to (upgrades, bonuses, the wave player) in the form they have so far.
void RegisterLevelFlowTypes(Engine::ComponentTypeRegistry& registry);

// Registers the level list and the wave schedule it holds.
void RegisterLevelFlowAssets(Engine::AssetTypeRegistry& registry);
