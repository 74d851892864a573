/*
 * Links scene colliders to the scene's physics and turns their sizes into the PhysicsCollider the
 * world takes. Enabling a collider attaches it to ScenePhysics and disabling detaches it. Each
 * Shape() scales its own sizes, then Finish() adds the centre, trigger flag and filter.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

uint64_t NextBodyId()
{
    static uint64_t last = 0;
    return ++last;
}

float LargestOf(glm::vec3 scale)
{
    const glm::vec3 size = glm::abs(scale);
    return std::max({size.x, size.y, size.z});
}

PhysicsCollider Finish(PhysicsCollider shape, const Collider& collider, glm::vec3 scale)
{
    // The sign of the scale is kept here, so a mirrored object mirrors its offset; sizes use
    // absolute values.
    shape.center = collider.center * scale;
    shape.isTrigger = collider.isTrigger;
    shape.filter = collider.filter;
    return shape;
}

} // namespace

Collider::Collider() : _bodyId(NextBodyId()) {}

Rigidbody* Collider::attachedRigidbody() const
{
    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    return body != nullptr && body->isActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable()
{
    ScenePhysics::Attach(*this);
}

void Collider::OnDisable()
{
    ScenePhysics::Detach(*this);
}

PhysicsCollider SphereCollider::Shape(glm::vec3 scale) const
{
    return Finish(PhysicsCollider::Sphere(radius * LargestOf(scale)), *this, scale);
}

PhysicsCollider BoxCollider::Shape(glm::vec3 scale) const
{
    return Finish(PhysicsCollider::Box(glm::abs(size * scale) * 0.5f), *this, scale);
}

PhysicsCollider CapsuleCollider::Shape(glm::vec3 scale) const
{
    // Scale (2, 3, -4) turns radius 0.5 and height 2 into radius 2 and height 6.
    const float across = std::max(std::abs(scale.x), std::abs(scale.z));
    return Finish(PhysicsCollider::Capsule(radius * across, height * std::abs(scale.y)), *this, scale);
}

} // namespace Engine
