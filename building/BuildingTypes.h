#pragma once

namespace Engine
{
class AssetTypeRegistry;
class ComponentTypeRegistry;
} // namespace Engine

// Registers the buildings' authored behaviours with the content loader: the shop zones (controller, their
// entity's conversion, the bar of their display), every shop of the family, the bonus manager and the
// bonus zones. Call once per registry.
void RegisterBuildingTypes(Engine::ComponentTypeRegistry& registry);

// Registers the buildings' settings assets: the shop zones' price tables. Call once per registry.
void RegisterBuildingAssets(Engine::AssetTypeRegistry& registry);
