#pragma once

namespace Engine
{
class AssetTypeRegistry;
class ComponentTypeRegistry;
}

// Registers every behaviour and authoring type the game's content may name: the combat simulation's, the
// game flow's, the visual effects', the shop zones' and shops', the persistent Analytics object and the camera.
// Call once per registry.
void RegisterGameTypes(Engine::ComponentTypeRegistry& registry);

// Registers every settings-asset type the game's content may name: the shared settings assets, the level
// flow's level lists and wave plans, and the shop zones' price tables. Call once per registry.
void RegisterGameAssets(Engine::AssetTypeRegistry& registry);
