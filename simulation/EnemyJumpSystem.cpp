/*
 * Takes each enemy with jump data down one of two paths per update: a jump in progress is
 * advanced, otherwise a new one is looked for. The two meet in the jump timer, which a successful
 * search sets to zero and later updates raise until the jump is over. The search also replaces the
 * aim target, so the landing hit goes to what was jumped at. Only the search needs the physics
 * world.
 */
#include "simulation/EnemyJumpSystem.h"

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
#include "simulation/EnemyWeaponSystem.h"

#include <algorithm>

namespace SharedECS::Systems
{
using namespace SharedECS::Components;
using Enemies::Components::EnemyJumpData;

void EnemyJumpSystem::OnCreate()
{
    _enemies =
        &GetQuery(Engine::QueryDesc()
                      .All<const Engine::Translation, const DamageData, const StatusData, EnemyJumpData, AimData>());
    // Not registered with the system: jump targets alone give it nothing to do.
    _jumpTargets =
        &Entities().CreateQuery(Engine::QueryDesc().All<const Enemies::TargetForEnemy>().None<Enemies::JumpIgnore>());
}

void EnemyJumpSystem::OnUpdate()
{
    const float dt = Time().DeltaTime;
    // Taken once per update and shared by all searches of that pass.
    const std::vector<Engine::Entity> jumpTargets = _jumpTargets->ToEntityArray();
    const Engine::EntityPhysicsWorld* physics = PhysicsWorld();
    _enemies->ForEach(
        [&](Engine::Entity enemy, const Engine::Translation& translation, const DamageData& damage,
            const StatusData& status, EnemyJumpData& jump, AimData& aim)
        {
            // Stunned: a jump in progress waits, and no jump starts.
            if (status.stopTimer)
            {
                return;
            }
            // Tested before the search, so an enemy in mid-jump looks for no new target. The
            // landing frame returns here too; the next jump starts on a later update.
            if (jump.jumping())
            {
                Advance(jump, aim, damage, dt);
                return;
            }
            if (physics != nullptr)
            {
                SearchJump(enemy, translation.Value, jump, aim, jumpTargets, *physics);
            }
        });
}

void EnemyJumpSystem::Advance(EnemyJumpData& jump, AimData& aim, const DamageData& damage, float dt)
{
    Engine::EntityManager& entities = Entities();
    // A target whose position went bad mid-jump is let go: the jump speed towards it would be NaN.
    if (const auto* target = entities.TryGet<Engine::Translation>(aim.target);
        target != nullptr && !Engine::Math::IsFinite(target->Value))
    {
        aim.target = Engine::Entity::Null;
    }
    // OnUpdate calls this only while jumping() holds, so finding it false after this step means
    // the time ran out just now. That keeps the landing hit to one per jump.
    jump.timer += dt;
    if (jump.jumping())
    {
        return;
    }
    // Landed in this frame: the one landing hit, on whatever the enemy targets now.
    EnemyWeaponSystem::GiveDamage(damage.damage, aim.target, entities);
}

void EnemyJumpSystem::SearchJump(Engine::Entity enemy, glm::vec3 position, EnemyJumpData& jump, AimData& aim,
                                 const std::vector<Engine::Entity>& jumpTargets,
                                 const Engine::EntityPhysicsWorld& physics)
{
    Engine::EntityManager& entities = Entities();
    // An enemy in the middle of its attack animation stays where it is.
    MonoData* mono = entities.TryGet<MonoData>(enemy);
    // MonoData is not part of the enemy query, so it can be absent; the jump flag set at the end
    // of a search needs it.
    if (mono == nullptr || mono->isAttacking)
    {
        return;
    }
    const glm::vec3* targetPosition = EnemyTargetingSystem::FinitePosition(entities, aim.target);
    if (targetPosition == nullptr || !Engine::Math::IsFinite(position))
    {
        return;
    }
    const Engine::Entity candidate = FindCandidate(position, *targetPosition, jump, jumpTargets, physics);
    if (candidate == Engine::Entity::Null)
    {
        return;
    }
    // These writes wait for a candidate, so a failed search leaves the enemy's state as it was.
    jump.timer = 0.0f;
    aim.target = candidate;
    mono->jump = true;
}

Engine::Entity EnemyJumpSystem::FindCandidate(glm::vec3 position, glm::vec3 targetPosition, const EnemyJumpData& jump,
                                              const std::vector<Engine::Entity>& jumpTargets,
                                              const Engine::EntityPhysicsWorld& physics) const
{
    const Engine::EntityManager& entities = Entities();
    const glm::vec3 lift(0.0f, kRayHeight, 0.0f);
    // The masks have every bit set, so the choice is left to the jump target list below.
    const Engine::CollisionFilter everything{~0u, ~0u, 0};
    // Hits come nearest first; the first one that qualifies is taken, nearer ones that do not are passed.
    for (const Engine::RaycastHit& hit : physics.CastRayAll(position + lift, targetPosition + lift, everything))
    {
        if (std::find(jumpTargets.begin(), jumpTargets.end(), hit.entity) == jumpTargets.end())
        {
            continue;
        }
        // Get needs the component to exist, which the query behind jumpTargets requires. The
        // entity with the health may differ from the one the ray hit.
        const Engine::Entity candidate = entities.Get<Enemies::TargetForEnemy>(hit.entity).objectWithHealth;
        const glm::vec3* candidatePosition = EnemyTargetingSystem::FinitePosition(entities, candidate);
        if (candidatePosition == nullptr)
        {
            continue;
        }
        // Measured between the two entities' positions, not to the ray's hit point. Both ends
        // count: with a window of 2 to 5, a distance of 5 qualifies and 5.1 is passed over.
        const float distance = glm::distance(position, *candidatePosition);
        if (jump.distance.x <= distance && distance <= jump.distance.y)
        {
            return candidate;
        }
    }
    return Engine::Entity::Null;
}

const Engine::EntityPhysicsWorld* EnemyJumpSystem::PhysicsWorld()
{
    // The lookup is repeated on each call until it succeeds, then the pointer is kept.
    if (_buildPhysicsWorld == nullptr)
    {
        _buildPhysicsWorld = GetWorld().GetExistingSystem<Engine::BuildPhysicsWorldSystem>();
    }
    if (_buildPhysicsWorld == nullptr && !_reportedMissingPhysics)
    {
        _reportedMissingPhysics = true;
        Engine::Log::Error("EnemyJumpSystem: the world has no BuildPhysicsWorldSystem; enemies finish the jumps they "
                           "started but start none");
    }
    return _buildPhysicsWorld != nullptr ? &_buildPhysicsWorld->PhysicsWorld() : nullptr;
}

} // namespace SharedECS::Systems
