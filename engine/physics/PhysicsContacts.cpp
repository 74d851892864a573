#include "engine/physics/PhysicsContacts.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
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

} // namespace

void PhysicsContacts::Read(btDispatcher& dispatcher)
{
    triggers.clear();
    collisions.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const PhysicsBody& a = *PhysicsBody::Of(manifold.getBody0());
        const PhysicsBody& b = *PhysicsBody::Of(manifold.getBody1());
        if (a.collider.isTrigger || b.collider.isTrigger)
        {
            if (ReadTriggerManifold(manifold))
            {
                if (a.raiseTriggerEvents)
                {
                    triggers.push_back(StatefulTriggerEvent{a.id, b.id, EventState::Undefined});
                }
                if (b.raiseTriggerEvents)
                {
                    triggers.push_back(StatefulTriggerEvent{b.id, a.id, EventState::Undefined});
                }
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
