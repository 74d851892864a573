#pragma once

// Internal to engine/physics: the broadphase of the physics world.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace Engine
{

// Bullet's tree broadphase with the members of a crowd in a tree of their own. Members form no pairs with each
// other (the crowd separation keeps them apart), yet in one tree with everything else each member's move would
// search its neighbours, the other members, only to drop every pair it found there: in a dense crowd that search
// is most of a step. Here a member that moves searches the trees of everything else, and anything else that
// moves searches the members' tree too, so every pair but member with member is still found. A body joins the
// members' tree when its proxy carries `crowdGroup` among its collision filter groups.
class CrowdBroadphase final : public btDbvtBroadphase
{
public:
    // `pairs` is the pair cache it fills, which outlives it.
    CrowdBroadphase(int crowdGroup, btOverlappingPairCache& pairs);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;

private:
    // The stage of a member's proxy: none of the base's stages, so its stage lists never hold a member.
    static constexpr int kCrowdStage = STAGECOUNT + 1;

    bool IsMember(const btBroadphaseProxy* proxy) const;

    btDbvt _crowd;
    int _crowdGroup;
};

} // namespace Engine
