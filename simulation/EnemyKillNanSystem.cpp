/*
 * Checks the position of each entity with health on every update and only zeroes the health,
 * leaving the entity itself in place.
 */
#include "simulation/EnemyKillNanSystem.h"

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "simulation/Components.h"

#include <cmath>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

void EnemyKillNanSystem::OnCreate()
{
    _query = &GetQuery(Engine::QueryDesc().All<const Engine::Translation, HealthData>());
}

void EnemyKillNanSystem::OnUpdate()
{
    _query->ForEach(
        [](const Engine::Translation& translation, HealthData& health)
        {
            const glm::vec3& p = translation.Value;
            // One bad coordinate is enough: (NaN, 0, 5) matches, (infinity, 0, 5) does not.
            if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z))
            {
                health.health = 0;
            }
        });
}

} // namespace SharedECS::Systems
