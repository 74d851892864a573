/*
 * Tests each live charge against the ground height and its trigger events; a burst spends the
 * charge, queues its hit effect and writes stun times straight into the enemies in range. The
 * enemies are listed once per update, before the charges are walked, and all bursts share one
 * command buffer. Because stun times are written at once, a second charge bursting in the same
 * update finds those enemies already stunned.
 */
#include "simulation/ElectroBulletHitSystem.h"

#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/StatefulEvents.h"
#include "simulation/BulletTriggerDamageSystem.h"
#include "simulation/Components.h"
#include "simulation/ElectroComponents.h"
#include "simulation/EnemyComponents.h"
#include "simulation/Tags.h"

#include <glm/geometric.hpp>

#include <vector>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

void ElectroBulletHitSystem::OnCreate()
{
    _bullets = &GetQuery<const Engine::Buffer<Engine::StatefulTriggerEvent>, const Engine::LocalToWorld,
                         const ElectroBulletData, LifeTimeData>();
    _enemies =
        &GetQuery(Engine::QueryDesc().All<const Enemies::EnemyData, const HealthData, const Engine::Translation>());
    _nextFrame = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void ElectroBulletHitSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    const std::vector<Engine::Entity> enemies = _enemies->ToEntityArray();
    Engine::EntityCommandBuffer* effects = nullptr;
    _bullets->ForEach(
        [&](Engine::Entity bullet, const Engine::Buffer<Engine::StatefulTriggerEvent>& events,
            const Engine::LocalToWorld& matrix, const ElectroBulletData& charge, LifeTimeData& life)
        {
            // Zero life marks a charge that has burst or run out; it is passed over for as long as
            // its entity still matches the query.
            if (life.lifeTime <= 0.0f)
            {
                return;
            }
            const glm::vec3 position = matrix.Position();
            bool burst = position.y < kGroundHeight;
            for (size_t index = 0; !burst && index < events.size(); ++index)
            {
                const Engine::StatefulTriggerEvent& event = events[index];
                // Only the moment of entry counts, so an overlap that merely continues does not
                // set the charge off.
                if (event.State != Engine::EventState::Enter)
                {
                    continue;
                }
                const Engine::Entity other = event.GetOtherEntity(bullet);
                burst = entities.Has<Enemies::EnemyData>(other) || entities.Has<SharedECS::Tags::ObstacleTag>(other);
            }
            if (!burst)
            {
                return;
            }

            life.lifeTime = 0.0f;
            if (effects == nullptr)
            {
                effects = &_nextFrame->CreateCommandBuffer();
            }
            BulletTriggerDamageSystem::SpawnEffectSingleThread(charge.effect, position, *effects);
            for (const Engine::Entity enemy : enemies)
            {
                // The enemy query does not ask for EffectsData, so an enemy may lack it and then
                // cannot be stunned.
                auto* stun = entities.TryGet<Enemies::Components::EffectsData>(enemy);
                const glm::vec3 enemyPosition = entities.Get<Engine::Translation>(enemy).Value;
                // The distance includes height and the edge counts: with a radius of 3, an enemy
                // exactly 3 away is stunned.
                if (stun != nullptr && glm::distance(enemyPosition, position) <= charge.radius &&
                    !(stun->electroTimer > 0.0f))
                {
                    stun->electroTimer = charge.actionTime;
                }
            }
        });
}

} // namespace SharedECS::Systems
