/*
 * Hits the enemies inside each blast ring, then grows the ring and queues its removal once it is
 * full. OnUpdate first copies the enemies' positions into a list, so all blasts of a frame measure
 * against the same snapshot. The progress of a ring is kept in its NukeData.Radius.
 */
#include "simulation/NukeDamageSystem.h"

#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "simulation/BonusComponents.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemyWeaponSystem.h"

#include <glm/geometric.hpp>

#include <utility>
#include <vector>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

void NukeDamageSystem::OnCreate()
{
    _blasts = &GetQuery<const Engine::LocalToWorld, const DamageData, NukeData>();
    _enemies = &GetQuery<const Engine::LocalToWorld, const Enemies::EnemyData>();
    _nextFrame = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void NukeDamageSystem::OnUpdate()
{
    const float dt = Time().DeltaTime;
    Engine::EntityManager& entities = Entities();
    std::vector<std::pair<Engine::Entity, glm::vec3>> enemies;
    _enemies->ForEach([&](Engine::Entity enemy, const Engine::LocalToWorld& world, const Enemies::EnemyData&)
                      { enemies.emplace_back(enemy, world.Position()); });

    // The hits change only the enemies' health and mailboxes, never the blasts walked here.
    Engine::EntityCommandBuffer& ecb = _nextFrame->CreateCommandBuffer();
    _blasts->ForEach(
        [&](Engine::Entity blast, const Engine::LocalToWorld& world, const DamageData& damage, NukeData& nuke)
        {
            const glm::vec3 centre = world.Position();
            for (const auto& [enemy, position] : enemies)
            {
                if (glm::distance(position, centre) <= nuke.Radius)
                {
                    EnemyWeaponSystem::GiveDamage(damage.damage, enemy, entities);
                }
            }
            // Growth follows the hits, so the first frame strikes with the start radius. With
            // TargetRadius 10, Duration 2 and dt 0.1 the ring gains 0.5 a frame.
            nuke.Radius += nuke.TargetRadius / nuke.Duration * dt;
            if (nuke.Radius >= nuke.TargetRadius)
            {
                // Only recorded here, because destroying an entity while its query is being walked
                // would disturb the walk.
                ecb.Destroy(blast);
            }
        });
}

} // namespace SharedECS::Systems
