#pragma once

namespace Engine
{
class ComponentTypeRegistry;
}

// Registers every authored behaviour of the visual effects (damage numbers, the sword slash, the effects
// test scene) with the content loader, together with the content wrappers the effects scene places engine
// parts through (EffectsMeshRenderer, EffectsParticleSystem, EffectsWorldText, EffectsCamera,
// EffectsRigidbody, EffectsCollider, EffectsScenePhysics).
void RegisterEffectsTypes(Engine::ComponentTypeRegistry& registry);
