/*
 * Takes each queried enemy through one special shot. OnUpdate sends it to Search until a marked
 * building is found, and from the next update on to Advance, which runs the clip timer and
 * releases the bullet. EnemySpecialShootData carries the state between frames: activated picks the
 * branch, target is fixed once Search succeeds, and shot closes the firing step. Nothing here
 * clears activated or shot, so an enemy does not return to searching through this code.
 */
#include "simulation/EnemySpecialShootSystem.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/BuildPhysicsWorldSystem.h"
#include "engine/physics/CollisionFilter.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemyTargetingSystem.h"
#include "simulation/EntitySpawner.h"
#include "simulation/Tags.h"

namespace Enemies::Specials::Systems
{
using namespace SharedECS::Components;
using Enemies::Components::EnemySpecialShootData;
using SharedECS::Systems::EnemyTargetingSystem;

namespace
{

// Below this horizontal distance the target is straight above or below the shoot point.
constexpr float kMinShotDistance = 1e-4f;

} // namespace

void EnemySpecialShootSystem::OnCreate()
{
    _enemies = &GetQuery(
        Engine::QueryDesc()
            .All<const Engine::Translation, const AimData, const StatusData, EnemySpecialShootData, MonoData>());
    _beginInitialization = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void EnemySpecialShootSystem::OnUpdate()
{
    const float dt = Time().DeltaTime;
    // The command buffer is requested anew in each update that fires, so the pointer from the
    // previous frame must not survive into this one.
    _shots = nullptr;
    const Engine::EntityPhysicsWorld* physics = nullptr;
    bool physicsAsked = false;
    _enemies->ForEach(
        [&](Engine::Entity enemy, const Engine::Translation& translation, const AimData& aim, const StatusData& status,
            EnemySpecialShootData& special, MonoData& mono)
        {
            if (special.activated)
            {
                Advance(enemy, special, mono, status.stopTimer, dt);
                return;
            }
            // The physics world is looked up at most once per update, and only if some enemy is
            // still searching; a null answer is remembered too.
            if (!physicsAsked)
            {
                physicsAsked = true;
                physics = PhysicsWorld();
            }
            if (physics != nullptr)
            {
                Search(translation.Value, aim.target, special, mono, *physics);
            }
        });
}

void EnemySpecialShootSystem::Advance(Engine::Entity enemy, EnemySpecialShootData& special, MonoData& mono,
                                      bool stunned, float dt)
{
    Engine::EntityManager& entities = Entities();
    // The timer stops at the first value at or past clipTime, so shootTime has to lie within the
    // clip for the shot to be reached reliably.
    if (special.timer < special.clipTime && !stunned)
    {
        special.timer += dt;
    }
    if (special.shot || special.timer < special.shootTime)
    {
        return;
    }
    // The moment has come: it passes once, whether or not a bullet can leave.
    special.shot = true;
    // The target was chosen when the clip started and may have vanished since; the shot is then
    // spent without a bullet, because the flag is already set.
    const glm::vec3* targetPosition = EnemyTargetingSystem::FinitePosition(entities, special.target);
    const glm::vec3 start = mono.shootPointR;
    if (targetPosition == nullptr || !Engine::Math::IsFinite(start))
    {
        return;
    }
    glm::vec3 offset = *targetPosition - start;
    offset.y = 0.0f;
    const float distance = glm::length(offset);
    // The negated test also catches a NaN distance, and it keeps the division below away from
    // zero.
    if (!(distance >= kMinShotDistance))
    {
        return;
    }
    const BulletData* bullet = entities.TryGet<BulletData>(special.bullet);
    if (bullet == nullptr)
    {
        if (!_reportedMissingBullet)
        {
            _reportedMissingBullet = true;
            Engine::Log::Error(Engine::Format("EnemySpecialShootSystem: enemy {0} has no special-shot bullet template "
                                              "with BulletData; it fires nothing (reported once)",
                                              {entities.Describe(enemy)}));
        }
        return;
    }
    if (_shots == nullptr)
    {
        _shots = &_beginInitialization->CreateCommandBuffer();
    }
    // Dividing by the distance leaves only the direction: an offset of (3, 0, 4) has length 5, so
    // at speed 10 the velocity is (6, 0, 8).
    EntitySpawner::SpawnBullet(special.bullet, *_shots, start, offset / distance * bullet->speed);
    mono.shotFiredR = true;
}

void EnemySpecialShootSystem::Search(glm::vec3 position, Engine::Entity aimTarget, EnemySpecialShootData& special,
                                     MonoData& mono, const Engine::EntityPhysicsWorld& physics)
{
    const Engine::EntityManager& entities = Entities();
    const glm::vec3* targetPosition = EnemyTargetingSystem::FinitePosition(entities, aimTarget);
    if (targetPosition == nullptr || !Engine::Math::IsFinite(position))
    {
        return;
    }
    const glm::vec3 lift(0.0f, kRayHeight, 0.0f);
    const Engine::CollisionFilter everything{~0u, ~0u, 0};
    // The filter has every layer bit set, so unrelated colliders are reported too and the loop
    // must sort them out. The first hit that passes all the checks wins.
    for (const Engine::RaycastHit& hit : physics.CastRayAll(position + lift, *targetPosition + lift, everything))
    {
        if (!entities.Exists(hit.entity) || !entities.Has<::Tags::TargetForRoboArm>(hit.entity))
        {
            continue;
        }
        const auto* marked = entities.TryGet<Enemies::TargetForEnemy>(hit.entity);
        if (marked == nullptr)
        {
            continue;
        }
        // Reach is measured to the object that takes the damage, not to the collider that was hit:
        // with a distance of 10, a collider 8 away is passed over if its health object stands 12
        // away.
        const glm::vec3* candidatePosition = EnemyTargetingSystem::FinitePosition(entities, marked->objectWithHealth);
        if (candidatePosition == nullptr || glm::distance(position, *candidatePosition) > special.distance)
        {
            continue;
        }
        special.target = marked->objectWithHealth;
        special.activated = true;
        mono.specialShoot = true;
        return;
    }
}

const Engine::EntityPhysicsWorld* EnemySpecialShootSystem::PhysicsWorld()
{
    // The system pointer is kept once found; until then every call looks again, so physics that
    // starts later is still picked up.
    if (_buildPhysicsWorld == nullptr)
    {
        _buildPhysicsWorld = GetWorld().GetExistingSystem<Engine::BuildPhysicsWorldSystem>();
    }
    if (_buildPhysicsWorld == nullptr && !_reportedMissingPhysics)
    {
        _reportedMissingPhysics = true;
        Engine::Log::Error("EnemySpecialShootSystem: the world has no BuildPhysicsWorldSystem; special shots already "
                           "started go on, no new one starts");
    }
    return _buildPhysicsWorld != nullptr ? &_buildPhysicsWorld->PhysicsWorld() : nullptr;
}

} // namespace Enemies::Specials::Systems
