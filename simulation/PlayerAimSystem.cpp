#include "simulation/PlayerAimSystem.h"

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/Tags.h"

#include <algorithm>
#include <vector>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

namespace
{

struct Enemy
{
    Engine::Entity entity;
    glm::vec3 position;
};

float DistanceSquared(glm::vec3 a, glm::vec3 b)
{
    glm::vec3 offset = b - a;
    return glm::dot(offset, offset);
}

// The candidate after the held-target rule: the held target while within `longDistance`, else the first
// enemy. Drops a held target that went too far.
const Enemy& HeldCandidate(const std::vector<Enemy>& enemies, glm::vec3 heroPosition, AimData& aim)
{
    auto held = std::find_if(enemies.begin(), enemies.end(), [&](const Enemy& e) { return e.entity == aim.target; });
    if (aim.target == Engine::Entity::Null || held == enemies.end())
        return enemies.front();
    if (glm::distance(heroPosition, held->position) > aim.longDistance)
    {
        aim.target = Engine::Entity::Null;
        return enemies.front();
    }
    return *held;
}

void Aim(const std::vector<Enemy>& enemies, glm::vec3 heroPosition, const MovementData& movement, AimData& aim,
         MonoData& mono)
{
    if (enemies.empty())
    {
        aim.target = Engine::Entity::Null;
        aim.aimDirection = movement.direction;
        mono.isAttacking = false;
        return;
    }
    const Enemy* candidate = &HeldCandidate(enemies, heroPosition, aim);
    Engine::Entity kept = aim.target;
    float best = DistanceSquared(heroPosition, candidate->position);
    for (const Enemy& enemy : enemies)
    {
        float distanceSquared = DistanceSquared(heroPosition, enemy.position);
        if (distanceSquared <= best) // among equally near enemies the later one wins
        {
            best = distanceSquared;
            candidate = &enemy;
        }
    }
    glm::vec3 offset = candidate->position - heroPosition;
    float distance = glm::length(offset);
    if (distance <= aim.aimDistance || candidate->entity == kept)
    {
        aim.target = candidate->entity;
        // An enemy standing exactly on the hero gives no direction: aim along the movement then.
        aim.aimDirection =
            distance > 0.0f ? glm::vec3(offset.x / distance, 0.0f, offset.z / distance) : movement.direction;
    }
    else
    {
        aim.target = Engine::Entity::Null;
        aim.aimDirection = movement.direction;
    }
    mono.isAttacking = aim.target != Engine::Entity::Null;
}

} // namespace

void PlayerAimSystem::OnCreate()
{
    _heroes = &GetQuery(Engine::QueryDesc()
                            .All<const MovementData, const Engine::Translation, const SharedECS::Tags::PlayerData,
                                 AimData, MonoData>());
    _enemies = &GetQuery(Engine::QueryDesc().All<const Enemies::EnemyData, const Engine::Translation>());
}

void PlayerAimSystem::OnUpdate()
{
    // A snapshot of the enemies for this frame, released when the update ends.
    std::vector<Enemy> enemies;
    _enemies->ForEach(
        [&](Engine::Entity entity, const Engine::Translation& translation) {
            enemies.push_back({entity, translation.Value});
        });
    _heroes->ForEach([&](const MovementData& movement, const Engine::Translation& translation, AimData& aim,
                         MonoData& mono) { Aim(enemies, translation.Value, movement, aim, mono); });
}

} // namespace SharedECS::Systems
