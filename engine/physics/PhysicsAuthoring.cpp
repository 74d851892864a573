/*
 * Converts the physics authoring behaviours of a scene object into entity components. The shape's
 * Convert builds, checks and adds the collider, with event buffers where asked for. The body's
 * Convert then reads that collider back from the entity to derive the mass, so the shape must be
 * converted first; without a collider it adds nothing.
 */
#include "engine/core/Log.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/physics/PhysicsBodyAuthoring.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsShapeAuthoring.h"
#include "engine/physics/StatefulEvents.h"
#include "engine/scene/GameObject.h"

namespace Engine
{

namespace
{

PhysicsCollider MakeCollider(const PhysicsShapeAuthoring& authoring)
{
    // Authoring sizes are whole extents: a capsule with size (1, 2, 1) gets radius 0.5 and keeps
    // its whole height of 2.
    switch (authoring.shape)
    {
    case PhysicsShapeType::Sphere:
        return PhysicsCollider::Sphere(authoring.size.x * 0.5f, authoring.center);
    case PhysicsShapeType::Capsule:
        return PhysicsCollider::Capsule(authoring.size.x * 0.5f, authoring.size.y, authoring.center);
    // Leaves the switch for the return below, which also turns a value outside the enum into a
    // box.
    case PhysicsShapeType::Box:
        break;
    }
    return PhysicsCollider::Box(authoring.size * 0.5f, authoring.center);
}

} // namespace

void PhysicsShapeAuthoring::Convert(Entity entity, EntityManager& dstManager, GameObjectConversionSystem&)
{
    PhysicsCollider collider = MakeCollider(*this);
    collider.isTrigger = isTrigger;
    collider.filter = CollisionFilter{belongsTo, collidesWith, groupIndex};
    if (std::optional<std::string> problem = collider.FindProblem())
    {
        Log::Error(Format("PhysicsShapeAuthoring on \"{0}\": {1}; the object gets no collider",
                          {gameObject().name(), *problem}));
        return;
    }
    dstManager.Add(entity, std::move(collider));
    // A trigger gets this buffer even when raiseTriggerEvents is off.
    if (isTrigger || raiseTriggerEvents)
        dstManager.AddBuffer<StatefulTriggerEvent>(entity);
    if (raiseCollisionEvents)
        dstManager.AddBuffer<StatefulCollisionEvent>(entity);
}

void PhysicsBodyAuthoring::Convert(Entity entity, EntityManager& dstManager, GameObjectConversionSystem&)
{
    const PhysicsCollider* collider = dstManager.TryGet<PhysicsCollider>(entity);
    if (collider == nullptr)
    {
        Log::Error(
            Format("PhysicsBodyAuthoring on \"{0}\": no collider from a PhysicsShapeAuthoring before it on the object; "
                   "the object stays without a body",
                   {gameObject().name()}));
        return;
    }
    // The collider is read before the first Add below, because adding a component can move the
    // entity's data and leave the pointer dangling. A kinematic body ignores the authored mass.
    PhysicsMass bodyMass = motion == PhysicsMotion::Kinematic ? PhysicsMass{0.0f, glm::vec3(0.0f)}
                                                              : PhysicsMass::CreateDynamic(*collider, mass);
    // Zero inverse inertia acts as infinite inertia about each axis; the inverse mass is kept, so
    // the body can still be pushed along.
    if (lockRotation)
        bodyMass.InverseInertia = glm::vec3(0.0f);
    dstManager.Add(entity, bodyMass);
    dstManager.Add(entity, PhysicsVelocity{});
    dstManager.Add(entity, PhysicsGravityFactor{gravityFactor});
    dstManager.Add(entity, PhysicsDamping{linearDamping, angularDamping});
}

} // namespace Engine
