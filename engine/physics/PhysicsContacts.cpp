#include "engine/physics/PhysicsContacts.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine
{

namespace
{

using BulletMath::FromBullet;

// Resting contacts hover around zero distance; a point this close still counts as touching, so a body
// lying on the ground does not flicker between Stay and Exit.
constexpr float kTouchingDistance = 0.01f;

// A trigger overlaps only with real penetration. Its manifold is emptied after reading: with no contact
// response, Bullet would keep stale points of a body that has already left (exits came steps late).
bool ReadTriggerManifold(btPersistentManifold& manifold)
{
    bool inside = false;
    for (int i = 0; i < manifold.getNumContacts(); ++i)
    {
        inside = inside || manifold.getContactPoint(i).getDistance() < 0.0f;
    }
    manifold.clearManifold();
    return inside;
}

const btManifoldPoint* DeepestTouchingPoint(const btPersistentManifold& manifold)
{
    const btManifoldPoint* deepest = nullptr;
    for (int i = 0; i < manifold.getNumContacts(); ++i)
    {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (point.getDistance() <= kTouchingDistance && (!deepest || point.getDistance() < deepest->getDistance()))
        {
            deepest = &point;
        }
    }
    return deepest;
}

// A sphere or a capsule: every point within `radius` of the segment from `a` to `b` (a point for a sphere).
struct RoundShape
{
    btVector3 a;
    btVector3 b;
    btScalar radius = 0.0f;
};

std::optional<RoundShape> RoundShapeOf(const btCollisionObject& object)
{
    const btTransform& pose = object.getWorldTransform();
    switch (object.getCollisionShape()->getShapeType())
    {
    case SPHERE_SHAPE_PROXYTYPE:
    {
        const auto& sphere = *static_cast<const btSphereShape*>(object.getCollisionShape());
        return RoundShape{pose.getOrigin(), pose.getOrigin(), sphere.getRadius()};
    }
    case CAPSULE_SHAPE_PROXYTYPE:
    {
        const auto& capsule = *static_cast<const btCapsuleShape*>(object.getCollisionShape());
        const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        return RoundShape{pose.getOrigin() - axis, pose.getOrigin() + axis, capsule.getRadius()};
    }
    default:
        return std::nullopt;
    }
}

btVector3 ClosestOnSegment(const RoundShape& shape, const btVector3& point)
{
    const btVector3 along = shape.b - shape.a;
    const btScalar length2 = along.length2();
    if (length2 <= 0.0f)
    {
        return shape.a;
    }
    const btScalar t = std::clamp((point - shape.a).dot(along) / length2, btScalar(0.0f), btScalar(1.0f));
    return shape.a + along * t;
}

// A round shape against a box: exact where the round shape is a sphere, or a capsule standing along the box's
// own up axis (the characters against the upright zones); nullopt for any other case. As everywhere in
// Bullet, the box is its inner box (its size less its margin) rounded by the margin: its edges and corners
// are round.
std::optional<bool> RoundOverlapsBox(const RoundShape& round, const btCollisionObject& boxObject)
{
    const auto& box = *static_cast<const btBoxShape*>(boxObject.getCollisionShape());
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btScalar reach = round.radius + box.getMargin();
    const btTransform toBox = boxObject.getWorldTransform().inverse();
    const btVector3 a = toBox * round.a;
    const btVector3 b = toBox * round.b;
    const btVector3 along = b - a;
    const btScalar length = along.length();
    // Standing along the box's up axis: the same x and z all along.
    if (length > 0.0f && std::abs(along.y()) < length * (1.0f - 1e-6f))
    {
        return std::nullopt;
    }
    const btScalar dx = std::max(std::abs(a.x()) - half.x(), btScalar(0.0f));
    const btScalar dz = std::max(std::abs(a.z()) - half.z(), btScalar(0.0f));
    const btScalar low = std::min(a.y(), b.y());
    const btScalar high = std::max(a.y(), b.y());
    const btScalar dy = std::max({low - half.y(), -half.y() - high, btScalar(0.0f)});
    return dx * dx + dy * dy + dz * dz < reach * reach;
}

// Whether two shapes overlap when the answer is a formula: spheres and capsules with spheres, and either
// with a box as above; nullopt otherwise.
std::optional<bool> SimpleShapesOverlap(const btCollisionObject& a, const btCollisionObject& b)
{
    const std::optional<RoundShape> roundA = RoundShapeOf(a);
    const std::optional<RoundShape> roundB = RoundShapeOf(b);
    if (roundA && roundB)
    {
        // A sphere against a sphere or a capsule: the distance from the centre to the other's segment.
        const RoundShape* point = roundA->a == roundA->b ? &*roundA : roundB->a == roundB->b ? &*roundB : nullptr;
        if (point == nullptr)
        {
            return std::nullopt;
        }
        const RoundShape& other = point == &*roundA ? *roundB : *roundA;
        const btScalar reach = point->radius + other.radius;
        return (ClosestOnSegment(other, point->a) - point->a).length2() < reach * reach;
    }
    if (roundA && b.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
    {
        return RoundOverlapsBox(*roundA, b);
    }
    if (roundB && a.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
    {
        return RoundOverlapsBox(*roundB, a);
    }
    return std::nullopt;
}

// Whether two convex shapes overlap with real penetration. Simple pairs are answered by a formula; others
// by the distance between the shapes' cores, without their margins (a sphere's core is its centre, a
// capsule's its segment), as Bullet's own narrowphase measures it; cores that overlap are deep inside each
// other.
bool ConvexShapesOverlap(const btCollisionObject& a, const btCollisionObject& b)
{
    if (const std::optional<bool> simple = SimpleShapesOverlap(a, b))
    {
        return *simple;
    }
    const auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    if (btGjkEpaSolver2::Distance(shapeA, a.getWorldTransform(), shapeB, b.getWorldTransform(), guess, results))
    {
        return results.distance < shapeA->getMargin() + shapeB->getMargin();
    }
    if (results.status == btGjkEpaSolver2::sResults::Penetrating)
    {
        return true;
    }
    // The distance did not converge (nearly touching, degenerate): the penetration test decides.
    return btGjkEpaSolver2::Penetration(shapeA, a.getWorldTransform(), shapeB, b.getWorldTransform(), guess, results);
}

void AddCollision(std::vector<StatefulCollisionEvent>& out, const PhysicsBody& a, const PhysicsBody& b,
                  const btManifoldPoint& point)
{
    // Bullet's normal points from body 1 towards body 0.
    const glm::vec3 normalFromA = -FromBullet(point.m_normalWorldOnB);
    const glm::vec3 middle = (FromBullet(point.m_positionWorldOnA) + FromBullet(point.m_positionWorldOnB)) * 0.5f;
    if (a.raiseCollisionEvents)
    {
        out.push_back(StatefulCollisionEvent{a.id, b.id, EventState::Undefined, normalFromA, middle});
    }
    if (b.raiseCollisionEvents)
    {
        out.push_back(StatefulCollisionEvent{b.id, a.id, EventState::Undefined, -normalFromA, middle});
    }
}

void AddTrigger(std::vector<StatefulTriggerEvent>& out, const PhysicsBody& a, const PhysicsBody& b)
{
    if (a.raiseTriggerEvents)
    {
        out.push_back(StatefulTriggerEvent{a.id, b.id, EventState::Undefined});
    }
    if (b.raiseTriggerEvents)
    {
        out.push_back(StatefulTriggerEvent{b.id, a.id, EventState::Undefined});
    }
}

} // namespace

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration)
{
    setNearCallback(&PhysicsDispatcher::NearCallback);
}

void PhysicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info)
{
    const auto* objectA = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsBody& a = *PhysicsBody::Of(objectA);
    const PhysicsBody& b = *PhysicsBody::Of(objectB);
    if (!(a.collider.isTrigger || b.collider.isTrigger) || !objectA->getCollisionShape()->isConvex() ||
        !objectB->getCollisionShape()->isConvex())
    {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (dispatcher.needsCollision(objectA, objectB) && ConvexShapesOverlap(*objectA, *objectB))
    {
        static_cast<PhysicsDispatcher&>(dispatcher)._triggerOverlaps.emplace_back(&a, &b);
    }
}

void PhysicsContacts::Read(PhysicsDispatcher& dispatcher)
{
    triggers.clear();
    collisions.clear();
    for (const auto& [a, b] : dispatcher.triggerOverlaps())
    {
        AddTrigger(triggers, *a, *b);
    }
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const PhysicsBody& a = *PhysicsBody::Of(manifold.getBody0());
        const PhysicsBody& b = *PhysicsBody::Of(manifold.getBody1());
        if (a.collider.isTrigger || b.collider.isTrigger)
        {
            if (ReadTriggerManifold(manifold))
            {
                AddTrigger(triggers, a, b);
            }
            continue;
        }
        if (!a.raiseCollisionEvents && !b.raiseCollisionEvents)
        {
            continue;
        }
        if (const btManifoldPoint* point = DeepestTouchingPoint(manifold))
        {
            AddCollision(collisions, a, b, *point);
        }
    }
}

} // namespace Engine
