#include "engine/physics/PairCache.h"

#include <algorithm>

namespace Engine
{

namespace
{

bool Holds(const btBroadphasePair& pair, const btBroadphaseProxy* proxy)
{
    return pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy;
}

} // namespace

void PairCache::PrepareRemovals(std::span<btBroadphaseProxy* const> leaving)
{
    _partners.clear();
    for (btBroadphaseProxy* proxy : leaving)
    {
        _partners[proxy];
    }
    if (_partners.empty())
    {
        return;
    }
    const btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
    {
        const btBroadphasePair& pair = pairs[i];
        if (auto first = _partners.find(pair.m_pProxy0); first != _partners.end())
        {
            first->second.push_back(pair.m_pProxy1);
        }
        if (auto second = _partners.find(pair.m_pProxy1); second != _partners.end())
        {
            second->second.push_back(pair.m_pProxy0);
        }
    }
}

void PairCache::EndRemovals()
{
    _partners.clear();
}

bool PairCache::IndicesOf(btBroadphaseProxy* proxy, std::vector<int>& indices)
{
    const auto it = _partners.find(proxy);
    if (it == _partners.end())
    {
        return false;
    }
    indices.clear();
    const btBroadphasePair* first = getOverlappingPairArrayPtr();
    for (btBroadphaseProxy* partner : it->second)
    {
        // Gone already when the partner left before it.
        if (const btBroadphasePair* pair = findPair(proxy, partner))
        {
            indices.push_back(int(pair - first));
        }
    }
    std::sort(indices.begin(), indices.end());
    return true;
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    if (!IndicesOf(proxy, _indices))
    {
        btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
        return;
    }
    // Bullet's walk frees the algorithms in the cache's order.
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (const int index : _indices)
    {
        cleanOverlappingPair(pairs[index], dispatcher);
    }
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    if (!IndicesOf(proxy, _indices))
    {
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
        return;
    }
    // Bullet's walk goes up the cache; removing a pair moves the last pair into its place, which the walk then
    // looks at before going on. Only the places of the proxy's own pairs can hold one, so only those are
    // visited, in the same order: what moves into a place is looked at there, and a pair of the proxy that
    // moves down was the last one, past every place still to visit.
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (const int index : _indices)
    {
        if (index >= pairs.size())
        {
            break;
        }
        while (index < pairs.size() && Holds(pairs[index], proxy))
        {
            removeOverlappingPair(pairs[index].m_pProxy0, pairs[index].m_pProxy1, dispatcher);
        }
    }
    _partners.erase(proxy);
}

} // namespace Engine
