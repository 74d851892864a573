#include "engine/physics/PhysicsContacts.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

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

// Whether two convex shapes overlap with real penetration. The distance is measured between the shapes'
// cores, without their margins (a sphere's core is its centre, a capsule's its segment), as Bullet's own
// narrowphase does; cores that overlap are deep inside each other.
bool ConvexShapesOverlap(const btCollisionObject& a, const btCollisionObject& b)
{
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
