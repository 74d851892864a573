#pragma once

// Internal to engine/physics: finds the overlaps of triggers in a step and reads Bullet's contact manifolds
// after it.
#include "engine/physics/StatefulEvents.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <utility>
#include <vector>

namespace Engine
{

struct PhysicsBody;

// Bullet's dispatcher, except for pairs with a trigger between two convex shapes: a trigger only needs to
// know whether the two overlap, so such a pair is tested by the distance between the shapes alone. It gets
// no contact manifold (no contact points, no penetration depth, which cost most of a crowd's narrowphase);
// the overlapping ones are listed for the step instead. Other pairs (a triangle mesh in a trigger pair
// included) take Bullet's way.
class PhysicsDispatcher final : public btCollisionDispatcher
{
public:
    explicit PhysicsDispatcher(btCollisionConfiguration* configuration);

    // The trigger pairs found overlapping since the last ClearTriggerOverlaps, in the order found.
    const std::vector<std::pair<const PhysicsBody*, const PhysicsBody*>>& triggerOverlaps() const
    {
        return _triggerOverlaps;
    }
    void ClearTriggerOverlaps() { _triggerOverlaps.clear(); }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    std::vector<std::pair<const PhysicsBody*, const PhysicsBody*>> _triggerOverlaps;
};

// The touching pairs of one step, listed once for each body of the pair that asked for events of that
// kind (bodyA is the asking body). State is left undefined: the event trackers decide it.
struct PhysicsContacts
{
    std::vector<StatefulTriggerEvent> triggers;
    std::vector<StatefulCollisionEvent> collisions;

    // Replaces both lists with the dispatcher's trigger overlaps and the contacts in its manifolds.
    void Read(PhysicsDispatcher& dispatcher);
};

} // namespace Engine
