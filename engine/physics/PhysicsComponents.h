#pragma once

#include <glm/glm.hpp>

namespace Engine
{

struct PhysicsCollider;

// Linear velocity in world space (m/s) and angular velocity in world space (rad/s).
struct PhysicsVelocity
{
    glm::vec3 Linear{0.0f};
    glm::vec3 Angular{0.0f};

    bool operator==(const PhysicsVelocity&) const = default;
};

// Inverse mass and inverse principal inertia of a body. An inverse mass of 0 makes the body kinematic:
// it moves by its own velocity (or to the transforms written to it) and pushes dynamic bodies without
// being pushed. A zero inverse inertia component locks rotation about that axis.
struct PhysicsMass
{
    float InverseMass = 1.0f;
    glm::vec3 InverseInertia{1.0f};

    bool operator==(const PhysicsMass&) const = default;

    // The mass of a solid body of `mass` kilograms filling the collider. Rotation stays free; zero the
    // inverse inertia to lock it. A mass that is not positive gives a kinematic mass (inverse mass 0).
    static PhysicsMass CreateDynamic(const PhysicsCollider& collider, float mass);
};

// Turns a dynamic body kinematic while set, e.g. a coin flying to the hero under game control. With
// SetVelocityToZero its velocity is cleared at every step, so it moves only where it is placed.
struct PhysicsMassOverride
{
    bool IsKinematic = false;
    bool SetVelocityToZero = false;

    bool operator==(const PhysicsMassOverride&) const = default;
};

// Scales the world's gravity for one dynamic body: 0 floats, 1 falls normally.
struct PhysicsGravityFactor
{
    float Value = 1.0f;

    bool operator==(const PhysicsGravityFactor&) const = default;
};

// Velocity lost per second, applied as v /= 1 + damping * dt at every step.
struct PhysicsDamping
{
    float Linear = 0.0f;
    float Angular = 0.0f;

    bool operator==(const PhysicsDamping&) const = default;
};

// Makes a dynamic body a member of the crowd: members are kept apart from each other by the world's crowd
// separation instead of by contacts, which costs far less when hundreds of them press together (the
// enemies closing in). Members form no contacts with each other, so they report no collision events with
// each other; with everything else they meet and report as before.
struct PhysicsCrowd
{
};

} // namespace Engine
