/*
 * Tests each live mine against one list of enemies gathered at the start of the update. The same
 * loop arms a mine and, once its fuse is at 0 or below, deals the damage; MineData carries that
 * state between frames while MineActivationSystem burns the fuse.
 */
#include "building/MineHitSystem.h"

#include "building/MineData.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemyWeaponSystem.h"

#include <glm/geometric.hpp>

#include <vector>

using SharedECS::Components::DamageData;

void MineHitSystem::OnCreate()
{
    _mines = &GetQuery<const Engine::LocalToWorld, const DamageData, MineData>();
    _enemies = &GetQuery(Engine::QueryDesc().All<const Enemies::EnemyData>());
}

void MineHitSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    const std::vector<Engine::Entity> enemies = _enemies->ToEntityArray();
    _mines->ForEach(
        [&](const Engine::LocalToWorld& matrix, const DamageData& damage, MineData& mine)
        {
            if (!mine.enabled)
            {
                return;
            }
            const glm::vec3 position = matrix.Position();
            for (const Engine::Entity enemy : enemies)
            {
                const auto* enemyMatrix = entities.TryGet<Engine::LocalToWorld>(enemy);
                // An enemy exactly at the radius is inside; one without a matrix is skipped.
                if (enemyMatrix == nullptr || glm::distance(enemyMatrix->Position(), position) > mine.radius)
                {
                    continue;
                }
                // Arming sticks: the fuse keeps burning after the enemies leave.
                mine.mineActivated = true;
                if (mine.activationTime <= 0.0f)
                {
                    SharedECS::Systems::EnemyWeaponSystem::GiveDamage(damage.damage, enemy, entities);
                }
            }
            // Tested after the loop, so the first enemy hit does not use up the mine for the
            // others.
            if (mine.activationTime <= 0.0f)
            {
                mine.enabled = false;
            }
        });
}
