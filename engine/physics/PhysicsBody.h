#pragma once

// Internal to engine/physics: includes Bullet. Never include it from a public header.
#include "engine/physics/BulletShape.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <optional>

namespace Engine
{

enum class MotionType
{
    Static,
    Kinematic,
    Dynamic,
};

// Static, kinematic or dynamic, as BodyDesc defines it.
inline MotionType RequestedMotion(const BodyDesc& desc)
{
    if (!desc.mass)
    {
        return MotionType::Static;
    }
    if ((desc.massOverride && desc.massOverride->IsKinematic) || desc.mass->InverseMass == 0.0f)
    {
        return MotionType::Kinematic;
    }
    return MotionType::Dynamic;
}

// The motion the body gets: Bullet cannot simulate a triangle mesh as a dynamic body, so such a body is
// kinematic instead (it keeps its place unless moved, and still pushes and reports).
inline MotionType MotionOf(const BodyDesc& desc)
{
    const MotionType requested = RequestedMotion(desc);
    if (requested == MotionType::Dynamic && desc.collider.shape == ColliderShape::TriangleMesh)
    {
        return MotionType::Kinematic;
    }
    return requested;
}

// One body of the world: what it was last told and its Bullet objects. The Bullet body's user pointer
// leads back here, which is how the pair filter, the contact reader and the ray casts find the ids.
struct PhysicsBody
{
    uint64_t id = 0;
    size_t slot = 0; // index in the world's dense list of bodies
    MotionType motion = MotionType::Static;
    PhysicsCollider collider;
    std::optional<PhysicsMass> mass;
    PhysicsGravityFactor gravityFactor;
    PhysicsDamping damping;
    std::optional<PhysicsMassOverride> massOverride;
    bool raiseTriggerEvents = false;
    bool raiseCollisionEvents = false;
    bool crowd = false;

    // Kinematic bodies move by this velocity at each step, or to the target when one was written.
    PhysicsVelocity kinematicVelocity;
    std::optional<btTransform> kinematicTarget;

    std::unique_ptr<BulletShape> shape;
    std::unique_ptr<btRigidBody> rigidBody;
    // Where the body's origin stands, worked out from the Bullet body's transform when first asked for and
    // kept until the body moves.
    mutable std::optional<BodyTransform> origin;

    // A member of a crowd: a solid moving body marked as crowd, kept apart from the other members without contacts.
    bool InCrowd() const { return crowd && motion == MotionType::Dynamic && !collider.isTrigger; }

    bool ZeroesVelocity() const { return massOverride && massOverride->IsKinematic && massOverride->SetVelocityToZero; }

    static PhysicsBody* Of(const btCollisionObject* object)
    {
        return static_cast<PhysicsBody*>(object->getUserPointer());
    }
};

} // namespace Engine
