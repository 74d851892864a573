#pragma once

// Internal to engine/physics: the broadphase's pair cache.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <span>
#include <unordered_map>
#include <vector>

namespace Engine
{

// Bullet's hashed pair cache, with a faster way for many proxies to leave at once. Bullet drops a leaving
// proxy's pairs by walking every pair in the cache, twice (once to free their contact algorithms, once to
// remove them): with a crowd the cache holds thousands of pairs, and a step that removes dozens of bullets
// walks them a hundred times. Between PrepareRemovals and EndRemovals the proxies named leave with one walk
// for all of them: it notes each one's partners, and each removal then finds its pairs by partner and takes
// them in the order Bullet's walk would, so the pairs left (and their order, which the contacts follow) are
// the same to the last.
class PairCache final : public btHashedOverlappingPairCache
{
public:
    // Notes the partners of `leaving`, which are about to leave; no pair may be added until EndRemovals.
    void PrepareRemovals(std::span<btBroadphaseProxy* const> leaving);
    void EndRemovals();

    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    // Where the pairs of a prepared proxy stand now, in the cache's order; false for a proxy not prepared.
    bool IndicesOf(btBroadphaseProxy* proxy, std::vector<int>& indices);

    std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> _partners;
    std::vector<int> _indices;
};

} // namespace Engine
