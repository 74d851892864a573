#pragma once

#include "engine/ecs/Entity.h"
#include "engine/physics/PhysicsComponents.h"

#include <glm/glm.hpp>

namespace Engine
{

class EntityManager;

// Impulses on entity data, for systems that push bodies between physics steps (knock-back): pure
// component arithmetic, so it needs no physics world and the push lands at the next build.
namespace PhysicsImpulse
{

// A linear impulse through the centre of mass: the velocity changes by impulse × inverse mass (nothing
// for a kinematic mass). A non-finite impulse is logged and ignored.
void ApplyLinear(PhysicsVelocity& velocity, const PhysicsMass& mass, glm::vec3 impulse);

// The same on an entity's PhysicsVelocity and PhysicsMass; false (nothing changed) when it lacks either.
bool ApplyLinear(EntityManager& entities, Entity entity, glm::vec3 impulse);

} // namespace PhysicsImpulse

} // namespace Engine
