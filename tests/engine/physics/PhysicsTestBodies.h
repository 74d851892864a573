/*
 * Builds body descriptions for tests that use the physics world without entities. The helpers
 * return a BodyDesc by value and add nothing to a world, which is left to the caller.
 */
#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <vector>

namespace PhysicsTest
{

using namespace Engine;

constexpr float kStep = 0.02f;

inline BodyDesc Static(PhysicsCollider collider, glm::vec3 position)
{
    BodyDesc desc;
    desc.collider = std::move(collider);
    desc.position = position;
    return desc;
}

// The mass is computed from the shape before the collider is moved into the description; the other
// way round it would read a moved-from collider.
inline BodyDesc Dynamic(PhysicsCollider collider, glm::vec3 position, float mass = 1.0f)
{
    BodyDesc desc;
    desc.mass = PhysicsMass::CreateDynamic(collider, mass);
    desc.collider = std::move(collider);
    desc.position = position;
    return desc;
}

// A dynamic body that ignores gravity and glides at `velocity`.
inline BodyDesc Glider(PhysicsCollider collider, glm::vec3 position, glm::vec3 velocity)
{
    BodyDesc desc = Dynamic(std::move(collider), position);
    desc.gravityFactor.Value = 0.0f;
    desc.velocity.Linear = velocity;
    return desc;
}

// Takes half extents. The description asks for trigger events itself, as there is no entity buffer
// here to ask for them.
inline BodyDesc TriggerBox(glm::vec3 halfExtents, glm::vec3 position)
{
    PhysicsCollider collider = PhysicsCollider::Box(halfExtents);
    collider.isTrigger = true;
    BodyDesc desc = Static(std::move(collider), position);
    desc.raiseTriggerEvents = true;
    return desc;
}

// A 40 x 40 m slab whose top face is the plane y = 0.
inline BodyDesc Ground()
{
    return Static(PhysicsCollider::Box(glm::vec3(20.0f, 0.5f, 20.0f)), glm::vec3(0.0f, -0.5f, 0.0f));
}

} // namespace PhysicsTest
