#pragma once

namespace Engine
{

class AssetTypeRegistry;
class ComponentTypeRegistry;

// The engine's own component types, the one place they are registered: conversion markers, animation,
// entity physics authoring, cameras, renderers, the UI widgets and scene physics. Every new
// ComponentTypeRegistry calls it, so game code and tests find them in any registry.
void RegisterEngineTypes(ComponentTypeRegistry& registry);

// The engine's own asset types (AnimationClip). Every new AssetTypeRegistry calls it.
void RegisterEngineAssets(AssetTypeRegistry& registry);

} // namespace Engine
