#pragma once

namespace Engine
{
class AssetTypeRegistry;
class ComponentTypeRegistry;
} // namespace Engine

// The behaviour and authoring types of the shop zones and the shops: the zone, its conversion and its bar,
// and every shop of the family. Call once per registry.
void RegisterShopTypes(Engine::ComponentTypeRegistry& registry);

// The shop zones' price tables. Call once per registry.
void RegisterShopAssets(Engine::AssetTypeRegistry& registry);
