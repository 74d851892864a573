#include "simulation/RadiusDamageTriggerSystem.h"

#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/StatefulEvents.h"
#include "simulation/BulletTriggerDamageSystem.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemyWeaponSystem.h"
#include "simulation/Tags.h"

#include <algorithm>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

namespace
{

// Whether the bullet touched anything. The events are those of the frame's last fixed step, so when a
// frame runs several steps the first one of a contact may already have passed: a contact still going on
// (stay) or just over (exit) was a first contact all the same.
bool Touched(const Engine::Buffer<Engine::StatefulTriggerEvent>& events)
{
    return std::any_of(events.begin(), events.end(),
                       [](const Engine::StatefulTriggerEvent& event)
                       { return event.State != Engine::EventState::Undefined; });
}

// The distance in the horizontal plane: heights do not matter to a blast.
bool WithinRadius(glm::vec3 centre, glm::vec3 position, float radius)
{
    const glm::vec3 level(position.x, centre.y, position.z);
    return glm::distance(level, centre) <= radius;
}

} // namespace

void RadiusDamageTriggerSystem::OnCreate()
{
    _bullets =
        &GetQuery(Engine::QueryDesc()
                      .All<const RadiusDamage, const DamageData, const Engine::Buffer<Engine::StatefulTriggerEvent>,
                           const Engine::LocalToWorld, const BulletData, LifeTimeData, Engine::Buffer<BulletHits>>());
    Engine::EntityManager& entities = Entities();
    _enemies = &entities.CreateQuery(
        Engine::QueryDesc().All<const Enemies::EnemyData, const HealthData, const Engine::Translation>());
    _targetsForEnemies = &entities.CreateQuery(Engine::QueryDesc().All<const Enemies::TargetForEnemy>());
    _nextFrame = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void RadiusDamageTriggerSystem::CollectCandidates()
{
    const Engine::EntityManager& entities = Entities();
    _enemyCandidates.clear();
    _enemies->ForEach(
        [&](Engine::Entity enemy, const Engine::Translation& translation) {
            _enemyCandidates.push_back({enemy, translation.Value});
        });

    // Each part counts, so an entity named by several parts is a candidate once per part. A named entity
    // without a position cannot be measured and is left out.
    _playerCandidates.clear();
    _targetsForEnemies->ForEach(
        [&](const Enemies::TargetForEnemy& part)
        {
            if (const auto* translation = entities.TryGet<Engine::Translation>(part.objectWithHealth))
            {
                _playerCandidates.push_back({part.objectWithHealth, translation->Value});
            }
        });
}

void RadiusDamageTriggerSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    Engine::EntityCommandBuffer& ecb = _nextFrame->CreateCommandBuffer();
    CollectCandidates();

    _bullets->ForEach(
        [&](const RadiusDamage& radius, const DamageData& damage,
            const Engine::Buffer<Engine::StatefulTriggerEvent>& events, const Engine::LocalToWorld& world,
            const BulletData& bullet, LifeTimeData& life, Engine::Buffer<BulletHits>& hits)
        {
            // 1. Last frame's blast has been pushed; nothing is left to use.
            hits.clear();
            // 2. Only a live bullet that touched something blows up, once.
            if (life.lifeTime <= 0.0f || !Touched(events))
            {
                return;
            }
            // 3. The lifetime step removes it next frame.
            life.lifeTime = 0.0f;
            // 4. The blast's effect.
            const glm::vec3 centre = world.Position();
            BulletTriggerDamageSystem::SpawnEffectSingleThread(bullet.destroyEffect, centre, ecb);
            // 5. Everything of the other side within reach.
            for (const Candidate& candidate : bullet.fromEnemy ? _playerCandidates : _enemyCandidates)
            {
                if (!WithinRadius(centre, candidate.position, radius.radius))
                {
                    continue;
                }
                if (!bullet.fromEnemy && entities.Has<SharedECS::Tags::IgnoreDamageFromPlayer>(candidate.entity))
                {
                    continue;
                }
                EnemyWeaponSystem::GiveDamage(damage.damage, candidate.entity, entities);
                hits.push_back(BulletHits{candidate.entity});
            }
        });
}

} // namespace SharedECS::Systems
