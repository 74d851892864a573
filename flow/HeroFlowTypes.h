#pragma once

namespace Engine
{
class ComponentTypeRegistry;
}

// Registers the hero's side of the game scene with the content loader: HeroSpawner, CameraManager,
// StartScreen, the authored follow camera ("PlayerFollowCamera") and model parts ("PrimitiveModel"), and the
// content forms of the engine's UI widgets ("Canvas", "RectTransform", "Image", "Text", "Button",
// "EventSystem"). Call once per registry.
void RegisterHeroFlowTypes(Engine::ComponentTypeRegistry& registry);
