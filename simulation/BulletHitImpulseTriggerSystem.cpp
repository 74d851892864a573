#include "simulation/BulletHitImpulseTriggerSystem.h"

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsImpulse.h"
#include "simulation/Components.h"

#include <optional>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

namespace
{

// Below this horizontal distance the bullet stands on the target's axis and there is no way to push.
constexpr float kMinPushDistance = 1e-5f;

// The unit horizontal direction from the bullet to the target; none when the target stands straight
// above or below the bullet (dividing by that distance would make the velocity non-finite).
std::optional<glm::vec3> PushDirection(glm::vec3 bulletPosition, glm::vec3 targetPosition)
{
    const glm::vec3 offset(targetPosition.x - bulletPosition.x, 0.0f, targetPosition.z - bulletPosition.z);
    const float distance = glm::length(offset);
    if (!(distance > kMinPushDistance))
    {
        return std::nullopt;
    }
    return offset / distance;
}

void Push(Engine::EntityManager& entities, Engine::Entity target, glm::vec3 bulletPosition, float impulse)
{
    Engine::PhysicsVelocity* velocity = entities.TryGet<Engine::PhysicsVelocity>(target);
    StatusData* status = entities.TryGet<StatusData>(target);
    const Engine::PhysicsMass* mass = entities.TryGet<Engine::PhysicsMass>(target);
    const Engine::LocalToWorld* world = entities.TryGet<Engine::LocalToWorld>(target);
    if (velocity == nullptr || status == nullptr || mass == nullptr || world == nullptr)
    {
        return;
    }
    // A target on the bullet's own axis is not pushed at all, so its speed limit stays as it was too.
    const std::optional<glm::vec3> direction = PushDirection(bulletPosition, world->Position());
    if (!direction)
    {
        return;
    }
    status->disableVelClamp = true;
    status->disableVelClampTimer = 0.0f;
    Engine::PhysicsImpulse::ApplyLinear(*velocity, *mass, *direction * impulse);
}

} // namespace

void BulletHitImpulseTriggerSystem::OnCreate()
{
    _bullets = &GetQuery(
        Engine::QueryDesc().All<const BulletImpulse, const Engine::LocalToWorld, const Engine::Buffer<BulletHits>>());
}

void BulletHitImpulseTriggerSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    // Bullets push in turn on the main thread, so several pushes on one target in a frame add up.
    _bullets->ForEach(
        [&](const BulletImpulse& impulse, const Engine::LocalToWorld& bullet, const Engine::Buffer<BulletHits>& hits)
        {
            if (impulse.impulse < kMinImpulse)
            {
                return;
            }
            for (const BulletHits& hit : hits)
            {
                Push(entities, hit.hit, bullet.Position(), impulse.impulse);
            }
        });
}

} // namespace SharedECS::Systems
