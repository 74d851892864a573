#pragma once

namespace Engine
{
class AssetTypeRegistry;
class ComponentTypeRegistry;
} // namespace Engine

// Registers every authored behaviour of the game flow with the content loader: the loader, the level's life
// cycle and its panels, the hero's side of the game scene, the characters' animation controllers, the revive
// offer and the visual effects (damage numbers, the sword slash, the effects test scene). The flow's one
// registration of component types; call once per registry.
void RegisterFlowTypes(Engine::ComponentTypeRegistry& registry);

// Registers the flow's asset types: the level list and the transform anchors.
void RegisterFlowAssets(Engine::AssetTypeRegistry& registry);
