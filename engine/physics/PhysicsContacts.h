#pragma once

// Internal to engine/physics: reads Bullet's contact manifolds after a step.
#include "engine/physics/StatefulEvents.h"

#include <vector>

class btDispatcher;

namespace Engine
{

// The touching pairs of one step, listed once for each body of the pair that asked for events of that
// kind (bodyA is the asking body). State is left undefined: the event trackers decide it.
struct PhysicsContacts
{
    std::vector<StatefulTriggerEvent> triggers;
    std::vector<StatefulCollisionEvent> collisions;

    // Replaces both lists with the contacts in the dispatcher's manifolds.
    void Read(btDispatcher& dispatcher);
};

} // namespace Engine
