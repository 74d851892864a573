/*
 * Forwards ray casts to the PhysicsWorld and fills in each hit's entity by unpacking its body id,
 * which holds the entity's index in the high 32 bits and its version in the low 32.
 */
#include "engine/physics/EntityPhysicsWorld.h"

namespace Engine
{

std::optional<RaycastHit> EntityPhysicsWorld::CastRay(glm::vec3 from, glm::vec3 to, const CollisionFilter& filter) const
{
    std::optional<RaycastHit> hit = _bodies.CastRay(from, to, filter);
    if (hit)
    {
        hit->entity = EntityOf(hit->id);
    }
    return hit;
}

std::vector<RaycastHit> EntityPhysicsWorld::CastRayAll(glm::vec3 from, glm::vec3 to,
                                                       const CollisionFilter& filter) const
{
    std::vector<RaycastHit> hits = _bodies.CastRayAll(from, to, filter);
    for (RaycastHit& hit : hits)
    {
        hit.entity = EntityOf(hit.id);
    }
    return hits;
}

} // namespace Engine
