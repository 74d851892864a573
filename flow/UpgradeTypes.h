#pragma once

namespace Engine
{
class AssetTypeRegistry;
class ComponentTypeRegistry;
} // namespace Engine

// Registers the upgrade cards' behaviours with the content loader: the card of the panel.
void RegisterUpgradeTypes(Engine::ComponentTypeRegistry& registry);

// Registers the upgrade cards' settings assets: each area's cards and the container that finds them.
void RegisterUpgradeAssets(Engine::AssetTypeRegistry& registry);
