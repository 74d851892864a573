/*
 * Runs the mines in two steps: the walk lowers each life and collects the mines that ran out, then
 * each collected mine damages the enemies around it, resets its life and tells its bonus. Enemy
 * positions are gathered once, and only on a frame with a blast, so all blasts of that frame
 * measure against the same positions.
 */
#include "simulation/MagnetMineSystem.h"

#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "simulation/BonusComponents.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemyWeaponSystem.h"

#include <glm/geometric.hpp>

#include <utility>
#include <vector>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

void MagnetMineSystem::OnCreate()
{
    _mines = &GetQuery<const Engine::Translation, MagnetMineData>();
    _enemies = &GetQuery<const Engine::Translation, const Enemies::EnemyData>();
    _endOfFrame = &GetWorld().GetOrCreateSystem<Engine::EndSimulationEntityCommandBufferSystem>();
}

void MagnetMineSystem::OnUpdate()
{
    const float dt = Time().DeltaTime;
    Engine::EntityManager& entities = Entities();
    // The mines that go off this frame, with where they are; the blasts come after the walk, since the
    // bonus a mine tells may touch the scene.
    std::vector<std::pair<Engine::Entity, glm::vec3>> blasts;
    _mines->ForEach(
        [&](Engine::Entity mine, const Engine::Translation& translation, MagnetMineData& data)
        {
            data.lifeTime -= dt;
            // A life of exactly 0 goes off as well.
            if (data.lifeTime > 0.0f)
            {
                return;
            }
            blasts.emplace_back(mine, translation.Value);
        });
    if (blasts.empty())
    {
        return;
    }
    std::vector<std::pair<Engine::Entity, glm::vec3>> enemies;
    _enemies->ForEach([&](Engine::Entity enemy, const Engine::Translation& translation, const Enemies::EnemyData&)
                      { enemies.emplace_back(enemy, translation.Value); });

    Engine::EntityCommandBuffer& ecb = _endOfFrame->CreateCommandBuffer();
    for (const auto& [mine, position] : blasts)
    {
        // Looked up afresh for each mine, since the bonus call of the previous one may have
        // changed the scene.
        MagnetMineData& data = entities.Get<MagnetMineData>(mine);
        for (const auto& [enemy, enemyPosition] : enemies)
        {
            if (glm::distance(enemyPosition, position) <= data.radius)
            {
                // Mines do not exclude each other: an enemy within two radii is given the damage
                // twice.
                EnemyWeaponSystem::GiveDamage(kBlastDamage, enemy, entities);
            }
        }
        // Restored before the bonus is told; `data` is not used after that call.
        data.lifeTime = data.startLifeTime;
        if (IMagnetMineBonus* bonus = data.bonus.Get())
        {
            bonus->OnBonusFinished();
        }
        ecb.SetEnabled(mine, false);
    }
}

} // namespace SharedECS::Systems
