#include "simulation/BulletHitFilterSystem.h"

#include "engine/ecs/EntityManager.h"
#include "engine/physics/StatefulEvents.h"
#include "simulation/EnemyComponents.h"

#include <algorithm>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

namespace
{

// The entity a contact with `other` hurts: the one a TargetForEnemy part names, else the body itself.
Engine::Entity HitTarget(const Engine::EntityManager& entities, Engine::Entity other)
{
    const auto* part = entities.TryGet<Enemies::TargetForEnemy>(other);
    return part != nullptr ? part->objectWithHealth : other;
}

// A bullet already ending (an obstacle or its last hit set its life to 0 in the late group) lives on
// until the next lifetime step; it must not pick up hits meanwhile, or it would hurt targets behind an
// obstacle. A bullet without a lifetime never ends this way.
bool IsEnding(const Engine::EntityManager& entities, Engine::Entity bullet)
{
    const LifeTimeData* life = entities.TryGet<LifeTimeData>(bullet);
    return life != nullptr && life->lifeTime <= 0.0f;
}

} // namespace

bool BulletHitFilterSystem::IsInHits(Engine::Entity e, const Engine::Buffer<AllBulletHits>& hits)
{
    return std::any_of(hits.begin(), hits.end(), [e](const AllBulletHits& hit) { return hit.entity == e; });
}

void BulletHitFilterSystem::OnCreate()
{
    _bullets = &GetQuery(Engine::QueryDesc()
                             .All<const BulletHitAmount, const BulletData, Engine::Buffer<BulletHits>,
                                  Engine::Buffer<AllBulletHits>, const Engine::Buffer<Engine::StatefulTriggerEvent>>()
                             .None<RadiusDamage>());
}

void BulletHitFilterSystem::OnUpdate()
{
    const Engine::EntityManager& entities = Entities();
    _bullets->ForEach(
        [&](Engine::Entity bullet, const BulletHitAmount& amount, Engine::Buffer<BulletHits>& hits,
            Engine::Buffer<AllBulletHits>& allHits, const Engine::Buffer<Engine::StatefulTriggerEvent>& events)
        {
            if (IsEnding(entities, bullet))
            {
                return;
            }
            for (const Engine::StatefulTriggerEvent& event : events)
            {
                if (event.State != Engine::EventState::Enter)
                {
                    continue;
                }
                const Engine::Entity target = HitTarget(entities, event.GetOtherEntity(bullet));
                if (IsInHits(target, allHits))
                {
                    continue;
                }
                // `hits` fills up over the steps of one frame and is emptied in the late group, so this
                // holds the bullet to the hits it has left.
                if (static_cast<int32_t>(hits.size()) < amount.hitAmount)
                {
                    allHits.push_back(AllBulletHits{target});
                    hits.push_back(BulletHits{target});
                }
            }
        });
}

} // namespace SharedECS::Systems
