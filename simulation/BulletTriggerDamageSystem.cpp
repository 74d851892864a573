/*
 * Reads the hits that BulletHitFilterSystem gathered and passes the bullet's damage for them to
 * EnemyWeaponSystem::GiveDamage, leaving the hit buffer as it is. It has to run before
 * BulletHitAmountSystem, which empties that buffer. SpawnEffect only records commands, so its
 * effect appears when the command buffer is played back.
 */
#include "simulation/BulletTriggerDamageSystem.h"

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "simulation/Components.h"
#include "simulation/EnemyWeaponSystem.h"
#include "simulation/EntitySpawner.h"
#include "simulation/Tags.h"

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

void BulletTriggerDamageSystem::SpawnEffect(Engine::Entity effect, glm::vec3 pos,
                                            Engine::EntityCommandBuffer::ParallelWriter& ecb, int index)
{
    if (effect == Engine::Entity::Null)
    {
        return;
    }
    // The new entity does not exist until playback, so its position is recorded in the same
    // buffer, after the Instantiate and under the same sort key.
    const Engine::Entity spawned = ecb.Instantiate(index, effect);
    ecb.Set(index, spawned, Engine::Translation{pos});
}

void BulletTriggerDamageSystem::SpawnEffectSingleThread(Engine::Entity effect, glm::vec3 pos,
                                                        Engine::EntityCommandBuffer& ecb)
{
    EntitySpawner::Spawn(effect, ecb, pos);
}

void BulletTriggerDamageSystem::OnCreate()
{
    _bullets = &GetQuery(Engine::QueryDesc()
                             .All<const Engine::Buffer<BulletHits>, const DamageData, const BulletData>()
                             .None<RadiusDamage>());
}

void BulletTriggerDamageSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    // Every hit lands in turn on the main thread, so many bullets striking one target add up.
    _bullets->ForEach(
        [&](const Engine::Buffer<BulletHits>& hits, const DamageData& damage, const BulletData& bullet)
        {
            for (const BulletHits& hit : hits)
            {
                // Only the damage is skipped; the hit stays in the buffer, so a bullet with
                // hitAmount 1 still ends on such a target.
                if (!bullet.fromEnemy && entities.Has<SharedECS::Tags::IgnoreDamageFromPlayer>(hit.hit))
                {
                    continue;
                }
                EnemyWeaponSystem::GiveDamage(damage.damage, hit.hit, entities);
            }
        });
}

} // namespace SharedECS::Systems
