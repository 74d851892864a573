#include "simulation/BulletHitAmountSystem.h"

#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "simulation/BulletTriggerDamageSystem.h"
#include "simulation/Components.h"
#include "simulation/Tags.h"

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

namespace
{

// Ends the bullet: its life goes to 0, so the next lifetime step removes it. A bullet made without a
// lifetime gets one at the start of the next frame, which ends it at the same moment; left alone it would
// keep its hits and hurt its targets again every frame.
void EndBullet(Engine::Entity bullet, LifeTimeData* life, Engine::EntityCommandBuffer::ParallelWriter& ecb, int index)
{
    if (life != nullptr)
    {
        life->lifeTime = 0.0f;
        return;
    }
    ecb.Add(index, bullet, LifeTimeData{0.0f});
}

} // namespace

void BulletHitAmountSystem::OnCreate()
{
    // LifeTimeData is looked up rather than required, so a bullet without one still has its hits counted
    // and emptied.
    _bullets =
        &GetQuery(Engine::QueryDesc()
                      .All<const Engine::LocalToWorld, const BulletData, BulletHitAmount, Engine::Buffer<BulletHits>>()
                      .None<RadiusDamage>());
    _nextFrame = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void BulletHitAmountSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    Engine::EntityCommandBuffer::ParallelWriter ecb = _nextFrame->CreateCommandBuffer().AsParallelWriter();
    int index = 0;
    _bullets->ForEach(
        [&](Engine::Entity bullet, const Engine::LocalToWorld& world, const BulletData& data, BulletHitAmount& amount,
            Engine::Buffer<BulletHits>& hits)
        {
            const int sortKey = index++;
            LifeTimeData* life = entities.TryGet<LifeTimeData>(bullet);
            for (const BulletHits& hit : hits)
            {
                amount.hitAmount -= 1;
                const bool ends = amount.hitAmount < 1 || entities.Has<SharedECS::Tags::ObstacleTag>(hit.hit);
                if (ends)
                {
                    EndBullet(bullet, life, ecb, sortKey);
                }
                BulletTriggerDamageSystem::SpawnEffect(ends ? data.destroyEffect : data.pierceEffect, world.Position(),
                                                       ecb, sortKey);
            }
            hits.clear();
        });
}

} // namespace SharedECS::Systems
