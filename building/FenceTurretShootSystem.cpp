/*
 * Aims and fires the working turrets at enemy positions gathered once per update. For each turret
 * NearestInRange picks a target, the turret turns toward it, and a shot is recorded into a command
 * buffer if the interval has passed. Turning and firing are independent, so a turret may fire
 * before it faces its target.
 */
#include "building/FenceTurretShootSystem.h"

#include "building/FenceTurretData.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EntitySpawner.h"
#include "simulation/RotationSystem.h"

#include <glm/geometric.hpp>

#include <vector>

int FenceTurretShootSystem::NearestInRange(glm::vec3 from, float range, std::span<const glm::vec3> enemies)
{
    int nearest = -1;
    float nearestDistance = 0.0f;
    for (size_t index = 0; index < enemies.size(); ++index)
    {
        const float distance = glm::distance(from, enemies[index]);
        // An enemy exactly at the range counts. With range 10 and distances 8, 6 and 6, index 0 is
        // taken, then index 1, and the last loses because it is not strictly nearer. The test for
        // no target yet is needed because nearestDistance starts at 0.
        if (distance <= range && (nearest < 0 || distance < nearestDistance))
        {
            nearest = static_cast<int>(index);
            nearestDistance = distance;
        }
    }
    return nearest;
}

void FenceTurretShootSystem::OnCreate()
{
    _turrets = &GetQuery<const Engine::Translation, FenceTurretData, Engine::Rotation>();
    _enemies = &GetQuery(Engine::QueryDesc().All<const Enemies::EnemyData, const Engine::Translation>());
    _nextFrame = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void FenceTurretShootSystem::OnUpdate()
{
    std::vector<glm::vec3> enemies;
    _enemies->ForEach([&](const Engine::Translation& position) { enemies.push_back(position.Value); });
    if (enemies.empty())
    {
        return;
    }
    Engine::EntityManager& entities = Entities();
    const float dt = Time().DeltaTime;
    const double now = Time().ElapsedTime;
    // Created at the first shot and shared by later ones, so a frame without shots makes no
    // command buffer.
    Engine::EntityCommandBuffer* bullets = nullptr;
    _turrets->ForEach(
        [&](const Engine::Translation& position, FenceTurretData& turret, Engine::Rotation& rotation)
        {
            if (turret.state != FenceTurretState::normal)
            {
                return;
            }
            const int target = NearestInRange(position.Value, turret.distance, enemies);
            if (target < 0)
            {
                return;
            }
            glm::vec3 flat = enemies[static_cast<size_t>(target)] - position.Value;
            flat.y = 0.0f;
            const float length = glm::length(flat);
            // An enemy straight above or below gives no heading, and dividing by 0 would spoil the
            // rotation; the turret keeps its heading but can still fire.
            if (length > 0.0f)
            {
                SharedECS::Systems::RotationSystem::Rotate(rotation.Value, flat / length, turret.rotationSpeed * dt);
            }
            // The interval runs from the actual shot: with 0.5 s between shots, one fired at 10.53
            // s allows the next from 11.03 s.
            if (now < turret.lastShootTime + turret.fireRate)
            {
                return;
            }
            const Engine::Transform* shootPoint =
                (turret.upgraded ? turret.upgradedShootPoint : turret.normalShootPoint).Get();
            const Engine::Entity bullet = turret.upgraded ? turret.upgradedBullet : turret.normalBullet;
            const auto* bulletData = entities.TryGet<SharedECS::Components::BulletData>(bullet);
            // Without a shoot point the bullet starts at the turret's own origin.
            const glm::vec3 start = shootPoint != nullptr ? shootPoint->position() : position.Value;
            const glm::vec3 aim = enemies[static_cast<size_t>(target)] + kAimOffset;
            // From (0, 1, 0) at an enemy at (10, 0, 0) the aim is (10, 1, 0), so speed 20 gives
            // velocity (20, 0, 0). The enemy's movement is not led, and a bullet without
            // BulletData gets speed 0.
            const glm::vec3 velocity = glm::normalize(aim - start) * (bulletData != nullptr ? bulletData->speed : 0.0f);
            if (bullets == nullptr)
            {
                bullets = &_nextFrame->CreateCommandBuffer();
            }
            EntitySpawner::SpawnBullet(bullet, *bullets, start, velocity);
            turret.lastShootTime = now;
            if (Engine::ParticleSystem* flash = (turret.upgraded ? turret.upgradedPS : turret.normalPS).Get())
            {
                flash->Play();
            }
        });
}
