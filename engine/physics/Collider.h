#pragma once

#include "engine/content/Fields.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Engine
{

class Rigidbody;

// The shape of a scene object for the scene's physics (ScenePhysics). Without an enabled Rigidbody on
// the same object the collider is static: it stays where its object is and follows it when the object is
// moved. With one, the first enabled collider of the object is the rigid body's shape (others on that
// object are ignored, with a warning). Sizes are in the object's space and scaled by its world scale.
// While the collider is enabled on an active object it is part of the scene's physics.
//
// Content authors the trigger flag, the centre, the filter's layers (bit masks, `belongsTo` and
// `collidesWith`, every layer unless written) and each shape's sizes.
class Collider : public Behaviour
{
public:
    bool isTrigger = false; // reports overlaps (OnTriggerEnter), never pushes or is pushed
    glm::vec3 center{0.0f}; // offset of the shape from the object's origin, in the object's space
    CollisionFilter filter; // which colliders and ray casts meet this one

    OUTPOST_FIELDS(Collider, OUTPOST_FIELD(isTrigger), OUTPOST_FIELD(center), OUTPOST_NESTED_FIELD(filter, belongsTo),
                   OUTPOST_NESTED_FIELD(filter, collidesWith));

    // The shape as the physics world takes it, scaled by `scale` (the object's world scale).
    virtual PhysicsCollider Shape(glm::vec3 scale) const = 0;

    // The enabled Rigidbody on the same object, or nullptr.
    Rigidbody* attachedRigidbody() const;

    // The body id this collider has in the scene's physics world (unique for the program's run).
    uint64_t BodyId() const { return _bodyId; }

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ScenePhysics;

    uint64_t _bodyId;
    bool _reportedProblem = false; // an invalid shape or an ignored extra collider is logged once
};

class SphereCollider final : public Collider
{
public:
    float radius = 0.5f;

    OUTPOST_DERIVED_FIELDS(SphereCollider, Collider, OUTPOST_FIELD(radius, Above(0)));

    PhysicsCollider Shape(glm::vec3 scale) const override;
};

class BoxCollider final : public Collider
{
public:
    glm::vec3 size{1.0f}; // whole edge lengths

    OUTPOST_DERIVED_FIELDS(BoxCollider, Collider, OUTPOST_FIELD(size));

    PhysicsCollider Shape(glm::vec3 scale) const override;
};

// Upright along the object's Y axis.
class CapsuleCollider final : public Collider
{
public:
    float radius = 0.5f;
    float height = 2.0f; // whole height, caps included

    OUTPOST_DERIVED_FIELDS(CapsuleCollider, Collider, OUTPOST_FIELD(radius, Above(0)), OUTPOST_FIELD(height, Above(0)));

    PhysicsCollider Shape(glm::vec3 scale) const override;
};

} // namespace Engine
