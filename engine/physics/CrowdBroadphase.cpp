/*
 * Routes each proxy either to Bullet's own two trees or to a third one, by a stage mark set once
 * at creation. Creating or moving a proxy searches the trees on the other side through a
 * PairAdder, and both kinds write into the same pair cache. Ray and box queries run the base's
 * search first and then visit the third tree through a LeafVisitor. Pairs that stop overlapping
 * are not removed on a move; the base's pass in calculateOverlappingPairs drops them once
 * m_needcleanup is set.
 */
#include "engine/physics/CrowdBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <new>
#include <utility>

namespace Engine
{

namespace
{

// Adds the pairs the tree searches find, as the base broadphase's own searches do.
struct PairAdder final : btDbvt::ICollide
{
    PairAdder(btOverlappingPairCache& pairs, btDbvtProxy* proxy) : pairs(pairs), proxy(proxy) {}

    btOverlappingPairCache& pairs;
    btDbvtProxy* proxy; // the proxy a search by volume is for

    void Process(const btDbvtNode* a, const btDbvtNode* b) override
    {
        if (a == b)
        {
            return;
        }
        auto* first = static_cast<btDbvtProxy*>(a->data);
        auto* second = static_cast<btDbvtProxy*>(b->data);
        // The lower id goes first, so a pair is stored the same way round whichever of its two
        // proxies moved and found it.
        if (first->m_uniqueId > second->m_uniqueId)
        {
            std::swap(first, second);
        }
        pairs.addOverlappingPair(first, second);
    }
    // A search by volume reports only the leaf it hit, so the other half of the pair is the
    // searching proxy's leaf, which must be set by then.
    void Process(const btDbvtNode* leaf) override { Process(leaf, proxy->leaf); }
    using btDbvt::ICollide::Process;
};

// Hands every leaf a ray or a box reaches to a callback of the world's.
template <class Callback>
struct LeafVisitor final : btDbvt::ICollide
{
    explicit LeafVisitor(Callback& callback) : callback(callback) {}

    Callback& callback;

    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
    using btDbvt::ICollide::Process;
};

// Exact comparison is enough: a leaf the base left alone keeps its bounds to the bit.
bool SameVolume(const btDbvtVolume& a, const btDbvtVolume& b)
{
    return a.Mins() == b.Mins() && a.Maxs() == b.Maxs();
}

} // namespace

CrowdBroadphase::CrowdBroadphase(int crowdGroup, btOverlappingPairCache& pairs)
    : btDbvtBroadphase(&pairs), _crowdGroup(crowdGroup)
{
}

bool CrowdBroadphase::IsMember(const btBroadphaseProxy* proxy) const
{
    return static_cast<const btDbvtProxy*>(proxy)->stage == kCrowdStage;
}

btBroadphaseProxy* CrowdBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher)
{
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    // Tested only here, so a later change of the proxy's filter group does not move it to another
    // tree. With a crowd group of 64, groups 65 (64 + 1) make a member and groups 1 do not.
    if ((collisionFilterGroup & _crowdGroup) == 0)
    {
        auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
            aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
        PairAdder adder(*m_paircache, proxy);
        _crowd.collideTV(_crowd.m_root, volume, adder);
        return proxy;
    }
    void* memory = btAlignedAlloc(sizeof(btDbvtProxy), 16);
    auto* proxy = new (memory) btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = kCrowdStage;
    // Drawn from the base's counter, so ids stay unique across both kinds of proxy, as the
    // ordering in PairAdder needs.
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = _crowd.insert(volume, proxy);
    PairAdder adder(*m_paircache, proxy);
    m_sets[0].collideTV(m_sets[0].m_root, volume, adder);
    m_sets[1].collideTV(m_sets[1].m_root, volume, adder);
    return proxy;
}

void CrowdBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher)
{
    if (!IsMember(absproxy))
    {
        btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
        return;
    }
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    _crowd.remove(proxy->leaf);
    // The cache still reads the proxy while dropping its pairs, so this comes before the memory is
    // freed.
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    proxy->~btDbvtProxy();
    btAlignedFree(proxy);
    m_needcleanup = true;
}

void CrowdBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher)
{
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!IsMember(proxy))
    {
        // The base moves the leaf when the bounds left it (or out of its resting tree): then the members are
        // searched as well.
        const btDbvtNode* leaf = proxy->leaf;
        // A copy, because the base may change the leaf's volume in place.
        const btDbvtVolume before = leaf->volume;
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        if (proxy->leaf != leaf || !SameVolume(proxy->leaf->volume, before))
        {
            PairAdder adder(*m_paircache, proxy);
            _crowd.collideTTpersistentStack(_crowd.m_root, proxy->leaf, adder);
        }
        return;
    }
    // As the base does for its moving leaves: a leaf is widened by the margin when the bounds leave it, and
    // moved outright when they jump clear of it.
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool moved = true;
    if (Intersect(proxy->leaf->volume, volume))
    {
        // False while the leaf still contains the bounds, which spares the searches below. With a
        // margin of 0.05, bounds of 0.5 to 1.5 that left their leaf widen it to 0.45 to 1.55; a
        // next move to 0.52 to 1.52 stays inside and searches nothing. The zero velocity widens it
        // evenly on all sides.
        moved = _crowd.update(proxy->leaf, volume, btVector3(0.0f, 0.0f, 0.0f), gDbvtMargin);
    }
    else
    {
        _crowd.update(proxy->leaf, volume);
    }
    // The proxy keeps the exact bounds even when the leaf, which is wider, did not move.
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (moved)
    {
        m_needcleanup = true;
        PairAdder adder(*m_paircache, proxy);
        m_sets[1].collideTTpersistentStack(m_sets[1].m_root, proxy->leaf, adder);
        m_sets[0].collideTTpersistentStack(m_sets[0].m_root, proxy->leaf, adder);
    }
}

void CrowdBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax)
{
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    LeafVisitor<btBroadphaseRayCallback> tester(rayCallback);
    _crowd.rayTestInternal(_crowd.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                           rayCallback.m_lambda_max, aabbMin, aabbMax, m_rayTestStacks[0], tester);
}

void CrowdBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback)
{
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    LeafVisitor<btBroadphaseAabbCallback> tester(callback);
    // Leaves are widened, so the callback can receive a member whose exact bounds miss the box.
    _crowd.collideTV(_crowd.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), tester);
}

void CrowdBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher)
{
    // Rebalances a share of the tree per call, at least one pass: 500 leaves with m_dupdates at 10
    // give 1 + 5000 / 100 = 51 passes.
    _crowd.optimizeIncremental(1 + (_crowd.m_leaves * m_dupdates) / 100);
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void CrowdBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const
{
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (_crowd.m_root == nullptr)
    {
        return;
    }
    // With both its trees empty the base reports a point at the origin. Merging that with members
    // spanning 10 to 20 would give 0 to 20, so their bounds replace it.
    if (m_sets[0].m_root == nullptr && m_sets[1].m_root == nullptr)
    {
        aabbMin = _crowd.m_root->volume.Mins();
        aabbMax = _crowd.m_root->volume.Maxs();
        return;
    }
    aabbMin.setMin(_crowd.m_root->volume.Mins());
    aabbMax.setMax(_crowd.m_root->volume.Maxs());
}

void CrowdBroadphase::resetPool(btDispatcher* dispatcher)
{
    // The base starts its pools afresh only when it holds no proxy at all.
    if (_crowd.m_leaves == 0)
    {
        // The base counts only its own trees' leaves and restarts the id counter, so with members
        // present new proxies could repeat their ids.
        btDbvtBroadphase::resetPool(dispatcher);
    }
}

} // namespace Engine
