/*
 * Gives each soldier a target or none by a linear scan over the enemies. OnUpdate takes the enemy
 * list once, hands soldiers in the shooting state to FindTarget and clears the target of the rest.
 * FindTarget is static and keeps nothing between calls; its results go into the AimData and
 * MonoData it is given. Each path sets isAttacking along with the target, so the two agree after
 * an update.
 */
#include "building/SoldierAimSystem.h"

#include "building/SoldierData.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "simulation/EnemyComponents.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

using namespace SharedECS::Components;

void SoldierAimSystem::FindTarget(std::span<const Engine::Entity> enemies, AimData& aim, MonoData& mono,
                                  const Engine::LocalToWorld& shooter, const Engine::EntityManager& entities)
{
    // 1.-2. The nearest enemy; a tie goes to the later one.
    const glm::vec3 from = shooter.Position();
    Engine::Entity best = Engine::Entity::Null;
    glm::vec3 bestPosition{0.0f};
    float bestSquared = 0.0f;
    for (const Engine::Entity enemy : enemies)
    {
        const Engine::LocalToWorld* place = entities.TryGet<Engine::LocalToWorld>(enemy);
        if (place == nullptr)
        {
            continue;
        }
        const glm::vec3 offset = place->Position() - from;
        const float squared = glm::dot(offset, offset);
        // Squared distances sort like distances, so one square root, for the winner, is enough.
        // The null test lets the first candidate in whatever bestSquared holds.
        if (best == Engine::Entity::Null || squared <= bestSquared)
        {
            best = enemy;
            bestPosition = place->Position();
            bestSquared = squared;
        }
    }
    // Reached with an empty list and also when no enemy in it has a world matrix. The aim
    // direction is left alone.
    if (best == Engine::Entity::Null)
    {
        aim.target = Engine::Entity::Null;
        mono.isAttacking = false;
        return;
    }

    // 3. Within range it is the target; beyond, nothing is, and the soldier keeps looking where it looked.
    const float distance = std::sqrt(bestSquared);
    // The limit is inclusive and height counts: an enemy at offset (3, 4, 0) is 5 away and out of
    // reach for an aimDistance of 4.
    if (distance <= aim.aimDistance)
    {
        aim.target = best;
        // Guards the division below when shooter and enemy share a position.
        if (distance > 0.0f)
        {
            const glm::vec3 toward = (bestPosition - from) / distance;
            // For offset (3, 4, 0) the unit vector is (0.6, 0.8, 0) and the stored direction (0.6,
            // 0, 0), so its length can be below 1.
            aim.aimDirection = glm::vec3(toward.x, 0.0f, toward.z);
        }
    }
    else
    {
        aim.target = Engine::Entity::Null;
    }
    // 4.
    mono.isAttacking = aim.target != Engine::Entity::Null;
}

void SoldierAimSystem::OnCreate()
{
    _soldiers = &GetQuery<const Engine::LocalToWorld, const SoldierData, AimData, MonoData>();
    _enemies = &GetQuery<const Enemies::EnemyData>();
}

void SoldierAimSystem::OnUpdate()
{
    // The enemies as they stand at the start of the update; the list lives for this update only.
    const std::vector<Engine::Entity> enemies = _enemies->ToEntityArray();
    const Engine::EntityManager& entities = Entities();
    _soldiers->ForEach(
        [&](const Engine::LocalToWorld& localToWorld, const SoldierData& soldier, AimData& aim, MonoData& mono)
        {
            if (!enemies.empty() && soldier.state == SoldierState::shooting)
            {
                FindTarget(enemies, aim, mono, localToWorld, entities);
                return;
            }
            // A soldier that leaves its post drops its old target here, in the first update that
            // finds it out of the shooting state.
            aim.target = Engine::Entity::Null;
            mono.isAttacking = false;
        });
}
