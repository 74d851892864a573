/*
 * Takes each turret through target choice, turning, the firing interval and the ballistic
 * solution, leaving at the first step that cannot go on. LaunchAngle measures the angle between
 * the aim and the muzzle, and LaunchVelocity hands it to GetProjectileLocalVelocity and turns the
 * result into world space. Shots go into a command buffer played back later, while their muzzle
 * flashes gather in a list that is played once all turrets are done.
 */
#include "simulation/ElectroTurretSystem.h"

#include "engine/conversion/SceneTransform.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "simulation/ElectroComponents.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EntitySpawner.h"
#include "simulation/RotationSystem.h"
#include "simulation/WeaponComponents.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

glm::dvec4 ElectroTurretSystem::GetProjectileLocalVelocity(glm::vec3 shootPoint, glm::vec3 target, float angleRad)
{
    constexpr float kGravity = 9.81f;
    float dx = shootPoint.x - target.x;
    float dz = shootPoint.z - target.z;
    float distance = std::sqrt(dx * dx + dz * dz);
    float slope = std::tan(angleRad);
    // From height = distance * slope - g * distance² / (2 * speed²), solved for the horizontal
    // speed. A target 10 away and 1 below a level muzzle gives -981 / -2 = 490.5, so a speed of
    // about 22.1; the flight then lasts about 0.45 s, in which the shot falls 1.
    float speedSquared = distance * (distance * -kGravity) / (2.0f * ((target.y - shootPoint.y) - distance * slope));
    // Negative (the target above the launch line) gives NaN; level with the muzzle at angle 0 divides 0 by 0.
    float speed = std::sqrt(speedSquared);
    return {0.0, double(speed * slope), double(speed), 0.0};
}

// The result is in radians, from 0 to pi, and carries no sign: a forward axis 30 degrees off the
// aim gives about 0.524.
float ElectroTurretSystem::LaunchAngle(glm::vec3 direction, glm::vec3 forward)
{
    constexpr float kEpsilon = 1.1920929e-7f; // 2^-23
    const float root = std::sqrt(glm::dot(direction, direction) * glm::dot(forward, forward));
    if (root < kEpsilon)
    {
        return 0.0f;
    }
    float quotient = glm::dot(direction, forward) / root;
    if (std::isnan(quotient))
    {
        quotient = 1.0f;
    }
    // Rounding can push the quotient of two parallel vectors just past 1, where acos would return
    // NaN; the clamp turns that into an angle of 0.
    return std::acos(std::clamp(quotient, -1.0f, 1.0f));
}

std::optional<glm::vec3> ElectroTurretSystem::LaunchVelocity(const glm::mat4& muzzle, glm::vec3 target, float angleRad)
{
    const glm::dvec4 local = GetProjectileLocalVelocity(glm::vec3(muzzle[3]), target, angleRad);
    // With w = 0 the matrix's translation drops out and only its axes act on the velocity. Any
    // scale in those axes would scale the speed too, so the solution holds for a muzzle of unit
    // scale.
    const glm::dvec4 world = glm::dmat4(muzzle) * glm::dvec4(local.x, local.y, local.z, 0.0);
    const glm::vec3 velocity(world);
    // Infinities as well as NaN: an arc that needs no speed or an endless one is no shot either.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z))
    {
        return std::nullopt;
    }
    return velocity;
}

void ElectroTurretSystem::OnCreate()
{
    _turrets = &GetQuery<const Engine::Translation, const Characters::MachineGun::WeaponBullet, Engine::Rotation,
                         TurretData>();
    _enemies = &GetQuery(Engine::QueryDesc().All<const Enemies::EnemyData, const Engine::Translation>());
    _nextFrame = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void ElectroTurretSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    const std::vector<Engine::Entity> enemies = _enemies->ToEntityArray();
    const float dt = Time().DeltaTime;
    const double now = Time().ElapsedTime;
    Engine::EntityCommandBuffer* shots = nullptr;
    _playEffectList.clear();

    _turrets->ForEach(
        [&](const Engine::Translation& position, const Characters::MachineGun::WeaponBullet& weapon,
            Engine::Rotation& rotation, TurretData& turret)
        {
            // 1. The nearest enemy in range that is not stunned yet; the earlier one on a tie.
            constexpr float kNone = std::numeric_limits<float>::infinity();
            // Infinity stands for no target yet; the first enemy that passes the checks below
            // replaces it.
            glm::vec3 target(kNone);
            float targetDistance = kNone;
            for (const Engine::Entity enemy : enemies)
            {
                const auto* effects = entities.TryGet<Enemies::Components::EffectsData>(enemy);
                // An enemy without EffectsData has no stun to read and stays a candidate.
                if (effects != nullptr && effects->electroTimer > 0.0f)
                {
                    continue;
                }
                const glm::vec3 enemyPosition = entities.Get<Engine::Translation>(enemy).Value;
                const float distance = glm::distance(position.Value, enemyPosition);
                if (distance > turret.distance)
                {
                    continue;
                }
                if (std::isinf(target.x) || distance < targetDistance)
                {
                    target = enemyPosition;
                    targetDistance = distance;
                }
            }
            // With no target the turret neither turns nor fires, and its last shot time stays as
            // it was.
            if (std::isinf(target.x) || std::isinf(target.y) || std::isinf(target.z))
            {
                return;
            }

            // 2. Turn about the vertical axis.
            glm::vec3 direction = target - position.Value;
            // Flattened so that a height difference does not tilt the turret; the height enters
            // again through `target` when the arc is solved.
            direction.y = 0.0f;
            const float length = glm::length(direction);
            // An enemy straight above or below leaves no horizontal direction. The zero vector
            // avoids a division by zero, and LaunchAngle answers it with 0.
            direction = length > 0.0f ? direction / length : glm::vec3(0.0f);
            RotationSystem::Rotate(rotation.Value, direction, turret.rotationSpeed * dt);
            // Tested after the turn, so the turret keeps following its target between shots. With
            // the last shot at 10.0 and a fireRate of 1.5, it holds fire until 11.5.
            if (now < turret.lastShootTime + turret.fireRate)
            {
                return;
            }

            // 3. The arc from the muzzle.
            const auto* muzzle = entities.TryGet<Engine::LocalToWorld>(turret.shootPoint);
            if (muzzle == nullptr)
            {
                return;
            }
            // The third column is the muzzle's z axis in world space, the axis along which the
            // local solution puts its horizontal speed.
            const glm::vec3 forward(muzzle->Value[2]);
            const float angle = LaunchAngle(direction, forward);
            const std::optional<glm::vec3> velocity = LaunchVelocity(muzzle->Value, target, angle);
            if (!velocity)
            {
                return; // no arc reaches it: tried again next frame
            }
            if (shots == nullptr)
            {
                shots = &_nextFrame->CreateCommandBuffer();
            }
            EntitySpawner::SpawnBullet(weapon.bullet, *shots, muzzle->Position(), *velocity);
            _playEffectList.push_back(turret.muzzleFlash);
            // Set only once a shot is queued, so a failed solution does not cost the turret an
            // interval.
            turret.lastShootTime = now;
        });

    PlayMuzzleFlashes();
}

// Goes from each listed entity through its SceneTransform to the scene object that holds the
// particle system. An entity with a link missing on that path is skipped, but its children are
// still tried.
void ElectroTurretSystem::PlayMuzzleFlashes()
{
    Engine::EntityManager& entities = Entities();
    auto play = [&entities](Engine::Entity entity)
    {
        const auto* scene = entities.TryGet<Engine::SceneTransform>(entity);
        Engine::Transform* transform = scene != nullptr ? scene->Value.Get() : nullptr;
        if (transform == nullptr)
        {
            return;
        }
        if (Engine::ParticleSystem* effect = transform->gameObject().GetComponent<Engine::ParticleSystem>())
        {
            effect->Play(false);
        }
    };
    for (const Engine::Entity flash : _playEffectList)
    {
        play(flash);
        // Only direct children are visited; effects deeper in the hierarchy are not reached by
        // this loop.
        if (const auto* children = entities.TryGet<Engine::Buffer<Engine::Child>>(flash))
        {
            // A copy: playing an effect never changes the hierarchy, but the buffer is not ours to hold.
            const std::vector<Engine::Child> copy(children->begin(), children->end());
            for (const Engine::Child& child : copy)
            {
                play(child.Value);
            }
        }
    }
    _playEffectList.clear();
}

} // namespace SharedECS::Systems
