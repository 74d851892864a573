#pragma once

namespace Engine
{
class AssetTypeRegistry;
class ComponentTypeRegistry;
} // namespace Engine

// Registers every behaviour and authoring type the game's content may name, one registration per layer in
// layer order: the services', the simulation's, the buildings' and the game flow's (the engine's own types
// come with every registry). Call once per registry.
void RegisterGameTypes(Engine::ComponentTypeRegistry& registry);

// Registers every asset type the game's content may name, one registration per layer in layer order: the
// game state's settings assets, the simulation's wave plans and the flow's level lists and anchors. Call once
// per registry.
void RegisterGameAssets(Engine::AssetTypeRegistry& registry);
