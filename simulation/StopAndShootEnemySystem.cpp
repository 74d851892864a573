#include "simulation/StopAndShootEnemySystem.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/ElectroTurretSystem.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemyTargetComponents.h"
#include "simulation/EnemyTargetingSystem.h"
#include "simulation/EntitySpawner.h"
#include "simulation/RotationSystem.h"
#include "simulation/Tags.h"

#include <cmath>

namespace Enemies::Specials::Systems
{
using namespace SharedECS::Components;
using Enemies::Components::EffectsData;
using Enemies::Components::ShooterEnemyData;

namespace
{

constexpr float kDegreesToRadians = 0.017453292f;

// Below this horizontal distance the target is straight above or below the shoot point: a flat shot has
// no direction to fly in.
constexpr float kMinShotDistance = 1e-4f;

} // namespace

std::optional<glm::vec3> StopAndShootEnemySystem::WorldPosition(const Engine::EntityManager& entities,
                                                                Engine::Entity target)
{
    // A hit zone is usually a child of what it guards (the hero, a fence): its own translation is local, and
    // its place in the world is its world matrix, as the latest transform pass left it.
    if (entities.Has<Engine::Parent>(target))
    {
        if (const auto* world = entities.TryGet<Engine::LocalToWorld>(target))
        {
            const glm::vec3 position = world->Position();
            return Engine::Math::IsFinite(position) ? std::optional<glm::vec3>(position) : std::nullopt;
        }
    }
    if (const glm::vec3* position = SharedECS::Systems::EnemyTargetingSystem::FinitePosition(entities, target))
    {
        return *position;
    }
    return std::nullopt;
}

std::optional<std::pair<Engine::Entity, float>>
StopAndShootEnemySystem::Nearest(const Engine::EntityManager& entities, const std::vector<Engine::Entity>& targets,
                                 glm::vec3 from)
{
    std::optional<std::pair<Engine::Entity, float>> nearest;
    for (const Engine::Entity target : targets)
    {
        const std::optional<glm::vec3> position = WorldPosition(entities, target);
        if (!position)
        {
            continue;
        }
        const float distance = glm::distance(from, *position);
        // Strictly nearer only: of two equally near targets the earlier one stays.
        if (!nearest || distance < nearest->second)
        {
            nearest = std::make_pair(target, distance);
        }
    }
    return nearest;
}

float StopAndShootEnemySystem::Range(const ShooterEnemyData& shooter, bool wasAttacking, bool savedFence)
{
    if (!wasAttacking)
    {
        return shooter.targetingRadius;
    }
    if (shooter.fenceShootRadius > 0.0f && savedFence)
    {
        return shooter.fenceShootRadius;
    }
    return shooter.shootRadius;
}

std::optional<glm::vec3> StopAndShootEnemySystem::ShotVelocity(glm::vec3 shootPoint, glm::vec3 target,
                                                               float angleDegrees, float speed, glm::quat rotation)
{
    if (angleDegrees == 0.0f)
    {
        glm::vec3 offset = target - shootPoint;
        offset.y = 0.0f;
        const float distance = glm::length(offset);
        if (!(distance >= kMinShotDistance))
        {
            return std::nullopt;
        }
        return offset / distance * speed;
    }
    const glm::dvec4 local = SharedECS::Systems::ElectroTurretSystem::GetProjectileLocalVelocity(
        shootPoint, target, angleDegrees * kDegreesToRadians);
    // Turned by the shooter's rotation alone: a scaled model must not scale its shots' speed.
    const glm::vec3 world = rotation * glm::vec3(local);
    if (!Engine::Math::IsFinite(world))
    {
        return std::nullopt;
    }
    return world;
}

void StopAndShootEnemySystem::OnCreate()
{
    _shooters = &GetQuery(Engine::QueryDesc()
                              .All<const ShooterEnemyData, const Engine::LocalToWorld, const EffectsData,
                                   const ::Tags::StopAndShootTag, StatusData, MonoData, Engine::Rotation>());
    // Not registered with the system: targets alone give it nothing to do.
    _targets =
        &Entities().CreateQuery(Engine::QueryDesc().All<const Enemies::TargetForEnemy, const Engine::Translation>());
    _beginInitialization = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void StopAndShootEnemySystem::OnUpdate()
{
    const float dt = Time().DeltaTime;
    const std::vector<Engine::Entity> targets = _targets->ToEntityArray();
    _shots = nullptr;
    _shooters->ForEach(
        [&](Engine::Entity enemy, const ShooterEnemyData& shooter, const Engine::LocalToWorld& localToWorld,
            const EffectsData& /*effects*/, StatusData& status, MonoData& mono, Engine::Rotation& rotation)
        { Shoot(enemy, shooter, localToWorld.Value, status, mono, rotation.Value, targets, dt); });
}

void StopAndShootEnemySystem::Shoot(Engine::Entity enemy, const ShooterEnemyData& shooter,
                                    const glm::mat4& localToWorld, StatusData& status, MonoData& mono,
                                    glm::quat& rotation, const std::vector<Engine::Entity>& targets, float dt)
{
    Engine::EntityManager& entities = Entities();
    // 1. Attacking is decided anew every frame; the previous frame's decision gives the range.
    const bool wasAttacking = mono.isAttacking;
    status.stopWhenAttacking = false;
    status.stopRotate = false;
    mono.isAttacking = false;

    // 2. Stunned: no attack. The stun's own hold on turning (the status rules ran before) stays.
    if (status.stopTimer)
    {
        status.stopRotate = true;
        return;
    }

    // 3.-4.
    const glm::vec3 position(localToWorld[3]);
    const std::optional<std::pair<Engine::Entity, float>> nearest = Nearest(entities, targets, position);
    if (!nearest)
    {
        return;
    }
    const auto [target, distance] = *nearest;

    // 5.-6. The hysteresis: start within the targeting range, keep on within the shooting range.
    if (distance > Range(shooter, wasAttacking, IsSavedFence(target)))
    {
        return;
    }

    // 7. Stand and face the target.
    status.stopWhenAttacking = true;
    status.stopRotate = true;
    mono.isAttacking = true;
    const glm::vec3 targetPosition = *WorldPosition(entities, target);
    glm::vec3 facing = targetPosition - position;
    facing.y = 0.0f;
    if (glm::length(facing) > 0.0f)
    {
        SharedECS::Systems::RotationSystem::Rotate(rotation, glm::normalize(facing), dt * kTurnSpeed);
    }

    // 8. One shot per attack moment; the moment is used up even when no shot can be made.
    if (!mono.animAttackCalled || mono.animAttackConsumed)
    {
        return;
    }
    mono.animAttackConsumed = true;
    const std::optional<float> speed = BulletSpeed(enemy, shooter.bullet);
    if (!speed || !Engine::Math::IsFinite(mono.shootPointR))
    {
        return;
    }
    const glm::quat turn = Engine::LocalToWorld{localToWorld}.Rotation();
    const std::optional<glm::vec3> velocity =
        ShotVelocity(mono.shootPointR, targetPosition, shooter.shootAngle, *speed, turn);
    if (!velocity)
    {
        return;
    }
    if (_shots == nullptr)
    {
        _shots = &_beginInitialization->CreateCommandBuffer();
    }
    EntitySpawner::SpawnBullet(shooter.bullet, *_shots, mono.shootPointR, *velocity);
    mono.shotFiredR = true;
}

bool StopAndShootEnemySystem::IsSavedFence(Engine::Entity target) const
{
    const Engine::EntityManager& entities = Entities();
    const auto* marked = entities.TryGet<Enemies::TargetForEnemy>(target);
    return marked != nullptr && entities.Exists(marked->objectWithHealth) &&
           entities.Has<SavedFenceData>(marked->objectWithHealth);
}

std::optional<float> StopAndShootEnemySystem::BulletSpeed(Engine::Entity enemy, Engine::Entity bullet)
{
    Engine::EntityManager& entities = Entities();
    if (const BulletData* data = entities.TryGet<BulletData>(bullet))
    {
        return data->speed;
    }
    if (!_reportedMissingBullet)
    {
        _reportedMissingBullet = true;
        Engine::Log::Error(Engine::Format("StopAndShootEnemySystem: enemy {0} has no bullet template with BulletData; "
                                          "it fires nothing (reported once)",
                                          {entities.Describe(enemy)}));
    }
    return std::nullopt;
}

} // namespace Enemies::Specials::Systems
