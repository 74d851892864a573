#pragma once

namespace Engine
{
class AssetTypeRegistry;
class ComponentTypeRegistry;
} // namespace Engine

// Registers the characters' animation controllers and the small presentation behaviours beside them
// (EnemyAnimation, PlayerAnimation, BreathTransform, TransformAnchor) with the content loader.
void RegisterAnimationTypes(Engine::ComponentTypeRegistry& registry);

// Registers the TransformAnchorSO asset type.
void RegisterAnimationAssets(Engine::AssetTypeRegistry& registry);
