/*
 * Hatches babies in two passes per frame. The walk over the larvae counts each wait down, casts a
 * ray towards the larva's target and records a brood where something attackable is close enough;
 * the second pass creates the babies and raises the level's count of enemies to kill. Target
 * entities and the collision world are fetched once per frame and shared by all larvae.
 */
#include "simulation/LarvaeBabySpawnSystem.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/BuildPhysicsWorldSystem.h"
#include "engine/physics/CollisionFilter.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemyTargetingSystem.h"
#include "simulation/LarvaeBabySpawn.h"
#include "simulation/LevelLink.h"
#include "simulation/SpawnCircle.h"

#include <algorithm>

namespace Enemies::Specials::Systems
{
using namespace SharedECS::Components;
using Enemies::Specials::Larvae::LarvaeBabySpawnData;
using SharedECS::Systems::EnemyTargetingSystem;

void LarvaeBabySpawnSystem::OnCreate()
{
    _larvae =
        &GetQuery(Engine::QueryDesc().All<const Engine::Translation, const StatusData, LarvaeBabySpawnData, AimData>());
    // Not registered with the system: targets alone give it nothing to do.
    _targets = &Entities().CreateQuery(Engine::QueryDesc().All<const Enemies::TargetForEnemy>());
}

void LarvaeBabySpawnSystem::OnUpdate()
{
    const float dt = Time().DeltaTime;
    const std::vector<Engine::Entity> targets = _targets->ToEntityArray();
    const Engine::EntityPhysicsWorld* physics = PhysicsWorld();
    // The broods are made after the walk: a new baby's entity must not join the tables being walked.
    struct Brood
    {
        glm::vec3 position;
        // A copy, so hatching reads nothing out of the component tables while new entities are
        // being added to them.
        LarvaeBabySpawnData spawn;
    };
    std::vector<Brood> broods;
    _larvae->ForEach(
        [&](const Engine::Translation& translation, const StatusData& status, LarvaeBabySpawnData& spawn, AimData& aim)
        {
            // 1. Stunned: the wait stands still.
            if (status.stopTimer)
            {
                return;
            }
            // 2.
            spawn.timer -= dt;
            // Checked together with the larva's own position, because the ray and the distances
            // need finite ends. The timer has already moved, so a larva without a target or
            // without physics still finishes its wait.
            const glm::vec3* targetPosition = EnemyTargetingSystem::FinitePosition(Entities(), aim.target);
            if (spawn.timer > 0.0f || targetPosition == nullptr || physics == nullptr ||
                !Engine::Math::IsFinite(translation.Value))
            {
                return;
            }
            // 3.-4. Nothing in reach: it looks again next frame.
            if (!SomethingInReach(translation.Value, *targetPosition, spawn.distance, targets, *physics))
            {
                return;
            }
            // 5.-6.
            broods.push_back({translation.Value, spawn});
            // Restarts from the full rate and drops any overshoot: with a rate of 3 and a timer at
            // -0.5 the next wait is 3 seconds, not 2.5. A larva that found nothing returned
            // earlier, so its timer stays at or below 0 and it tests again each frame.
            spawn.timer = spawn.spawnRate;
        });
    for (const Brood& brood : broods)
    {
        Hatch(brood.position, brood.spawn);
    }
}

// Walks all hits of the ray and accepts the first whose health object is near enough. The target
// only gives the direction and the ray's end: with a distance of 5 and a target 20 away, a fence
// on the line whose object stands 4 away is enough.
bool LarvaeBabySpawnSystem::SomethingInReach(glm::vec3 position, glm::vec3 targetPosition, float distance,
                                             const std::vector<Engine::Entity>& targets,
                                             const Engine::EntityPhysicsWorld& physics) const
{
    const Engine::EntityManager& entities = Entities();
    const glm::vec3 lift(0.0f, kRayHeight, 0.0f);
    const Engine::CollisionFilter everything{~0u, ~0u, 0};
    for (const Engine::RaycastHit& hit : physics.CastRayAll(position + lift, targetPosition + lift, everything))
    {
        // Hits outside the target list are stepped over, not treated as blocking. Being in the
        // list also shows that the entity has the TargetForEnemy read below.
        if (std::find(targets.begin(), targets.end(), hit.entity) == targets.end())
        {
            continue;
        }
        const Engine::Entity candidate = entities.Get<Enemies::TargetForEnemy>(hit.entity).objectWithHealth;
        const glm::vec3* candidatePosition = EnemyTargetingSystem::FinitePosition(entities, candidate);
        // Measured from the larva to the health object's position, without the ray's lift and not
        // to the point the ray struck.
        if (candidatePosition != nullptr && glm::distance(position, *candidatePosition) <= distance)
        {
            return true;
        }
    }
    return false;
}

// Creates the babies one by one, each at its own random point; an amount of 0 or less makes none.
void LarvaeBabySpawnSystem::Hatch(glm::vec3 position, const LarvaeBabySpawnData& spawn) const
{
    for (int made = 0; made < spawn.spawnAmount; ++made)
    {
        const glm::vec3 at = Enemies::SpawnSystem::RandomPointInSpawnCircle(position, spawn.radius);
        if (Engine::Instantiate(spawn.prefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) == nullptr)
        {
            // The template library has logged why; the rest would fail the same way.
            Engine::Log::Error(Engine::Format("LarvaeBabySpawnSystem: \"{0}\" could not be created; {1} of the brood "
                                              "are skipped",
                                              {spawn.prefab.Path(), std::to_string(spawn.spawnAmount - made)}));
            return;
        }
        // Counted per baby made, so a brood cut short adds only those that exist.
        SharedECS::LevelLink::Current().AddEnemiesToKill(1);
    }
}

// Keeps the system once found and looks again at each call until then, so physics created later is
// still picked up.
const Engine::EntityPhysicsWorld* LarvaeBabySpawnSystem::PhysicsWorld()
{
    if (_buildPhysicsWorld == nullptr)
    {
        _buildPhysicsWorld = GetWorld().GetExistingSystem<Engine::BuildPhysicsWorldSystem>();
    }
    if (_buildPhysicsWorld == nullptr && !_reportedMissingPhysics)
    {
        _reportedMissingPhysics = true;
        Engine::Log::Error("LarvaeBabySpawnSystem: the world has no BuildPhysicsWorldSystem; larvae hatch nothing");
    }
    return _buildPhysicsWorld != nullptr ? &_buildPhysicsWorld->PhysicsWorld() : nullptr;
}

} // namespace Enemies::Specials::Systems
