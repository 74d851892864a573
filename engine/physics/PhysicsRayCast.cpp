/*
 * Casts a ray through the Bullet world and turns what it meets into hits with a body id, point,
 * normal and fraction. Both casts check the ray, then let one callback filter the bodies and
 * gather hits. Closest shortens the ray at each hit, while All keeps its full length, then sorts
 * and thins the list.
 */
#include "engine/physics/PhysicsRayCast.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>

namespace Engine::PhysicsRayCast
{

namespace
{

using BulletMath::FromBullet;
using BulletMath::ToBullet;

// Collects hits of bodies whose filter passes against the ray's, by the same rule bodies use between
// themselves (Bullet's own group/mask test is replaced).
class FilteredRayCallback : public btCollisionWorld::RayResultCallback
{
public:
    FilteredRayCallback(glm::vec3 from, glm::vec3 to, const CollisionFilter& filter, bool closestOnly)
        : _from(from), _to(to), _filter(filter), _closestOnly(closestOnly)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return CollisionFilter::CanCollide(PhysicsBody::Of(object)->collider.filter, _filter);
    }

    // Bullet clips the rest of its search to the fraction returned here, so this value decides
    // whether farther bodies are still reported.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const btCollisionObject* object = result.m_collisionObject;
        // Some shapes report the normal in the object's own space; it then has to be turned by the
        // object's rotation.
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const float fraction = result.m_hitFraction;
        // The fraction runs from 0 at the start to 1 at the end: from y = 10 to y = -10, a
        // fraction of 0.25 gives y = 5.
        RaycastHit hit{PhysicsBody::Of(object)->id, _from + (_to - _from) * fraction,
                       glm::normalize(FromBullet(normal)), fraction};
        m_collisionObject = object;
        if (!_closestOnly)
        {
            hits.push_back(hit);
            return m_closestHitFraction; // keep the whole ray
        }
        hits.assign(1, hit);
        m_closestHitFraction = fraction; // only nearer hits from now on
        return fraction;
    }

    std::vector<RaycastHit> hits;

private:
    glm::vec3 _from;
    glm::vec3 _to;
    CollisionFilter _filter;
    bool _closestOnly;
};

// A ray of zero length has no direction to normalise, so it counts as unusable, like one with a
// NaN or infinite coordinate.
bool IsUsableRay(glm::vec3 from, glm::vec3 to)
{
    return Math::IsFinite(from) && Math::IsFinite(to) && from != to;
}

} // namespace

std::optional<RaycastHit> Closest(const btCollisionWorld& world, glm::vec3 from, glm::vec3 to,
                                  const CollisionFilter& filter)
{
    if (!IsUsableRay(from, to))
    {
        return std::nullopt;
    }
    FilteredRayCallback callback(from, to, filter, true);
    world.rayTest(ToBullet(from), ToBullet(to), callback);
    if (callback.hits.empty())
    {
        return std::nullopt;
    }
    return callback.hits.front();
}

std::vector<RaycastHit> All(const btCollisionWorld& world, glm::vec3 from, glm::vec3 to, const CollisionFilter& filter)
{
    if (!IsUsableRay(from, to))
    {
        return {};
    }
    FilteredRayCallback callback(from, to, filter, false);
    world.rayTest(ToBullet(from), ToBullet(to), callback);
    std::vector<RaycastHit>& hits = callback.hits;
    // Sorting has to come before the thinning below, which keeps the first hit it sees of each id.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b)
              { return a.fraction != b.fraction ? a.fraction < b.fraction : a.id < b.id; });
    // A triangle mesh can be crossed more than once; the nearest crossing stands for the body.
    std::vector<RaycastHit> unique;
    unique.reserve(hits.size());
    for (const RaycastHit& hit : hits)
    {
        // Hits of bodies 7, 3 and 7 at 0.2, 0.4 and 0.6 leave 7 at 0.2 and 3 at 0.4.
        const bool seen =
            std::any_of(unique.begin(), unique.end(), [&](const RaycastHit& u) { return u.id == hit.id; });
        if (!seen)
        {
            unique.push_back(hit);
        }
    }
    return unique;
}

} // namespace Engine::PhysicsRayCast
