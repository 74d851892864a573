// Many proxies leaving at once must leave the pair cache exactly as Bullet's own cache is left by the same
// proxies leaving one by one: the same pairs, in the same order (the contacts are worked out in that order).
#include "engine/physics/PairCache.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace
{

using PairList = std::vector<std::pair<int, int>>;

PairList PairsOf(btOverlappingPairCache& cache)
{
    PairList pairs;
    const btBroadphasePairArray& array = cache.getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i)
    {
        pairs.emplace_back(array[i].m_pProxy0->getUid(), array[i].m_pProxy1->getUid());
    }
    return pairs;
}

// Removes `leaving` from the cache as the world does when a body leaves: its algorithms freed, then its pairs.
void Leave(btOverlappingPairCache& cache, btBroadphaseProxy* proxy)
{
    cache.cleanProxyFromPairs(proxy, nullptr);
    cache.removeOverlappingPairsContainingProxy(proxy, nullptr);
}

TEST(PairCache, ProxiesLeavingTogetherLeaveThePairsBulletWould)
{
    std::mt19937 random(5);
    std::vector<btBroadphaseProxy> proxies;
    proxies.reserve(120);
    for (int i = 0; i < 120; ++i)
    {
        proxies.emplace_back(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, -1, -1);
        proxies.back().m_uniqueId = i + 1;
    }
    Engine::PairCache ours;
    btHashedOverlappingPairCache bullets;
    for (int round = 0; round < 30; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        // Pairs come and go, as the broadphase adds and cleans them.
        for (int i = 0; i < 400; ++i)
        {
            btBroadphaseProxy* a = &proxies[random() % proxies.size()];
            btBroadphaseProxy* b = &proxies[random() % proxies.size()];
            if (a == b)
            {
                continue;
            }
            if (random() % 4 == 0)
            {
                ours.removeOverlappingPair(a, b, nullptr);
                bullets.removeOverlappingPair(a, b, nullptr);
            }
            else
            {
                ours.addOverlappingPair(a, b);
                bullets.addOverlappingPair(a, b);
            }
        }
        ASSERT_EQ(PairsOf(ours), PairsOf(bullets));
        // Then a batch leaves: some proxies paired with each other, some with no pair, one named twice.
        std::vector<btBroadphaseProxy*> leaving;
        for (int i = 0; i < 12; ++i)
        {
            leaving.push_back(&proxies[random() % proxies.size()]);
        }
        leaving.push_back(leaving.front());
        ours.PrepareRemovals(leaving);
        for (btBroadphaseProxy* proxy : leaving)
        {
            Leave(ours, proxy);
            Leave(bullets, proxy);
            ASSERT_EQ(PairsOf(ours), PairsOf(bullets)) << "after proxy " << proxy->getUid();
        }
        ours.EndRemovals();
        // A proxy leaving alone takes Bullet's own way.
        Leave(ours, &proxies[round]);
        Leave(bullets, &proxies[round]);
        ASSERT_EQ(PairsOf(ours), PairsOf(bullets));
    }
}

} // namespace
