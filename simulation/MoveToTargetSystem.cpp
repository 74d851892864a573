/*
 * Steers the characters that carry a position, a physics velocity, movement and aim data, apart
 * from the hero and the engineers. OnUpdate looks up the position of the aim target and passes it,
 * with the optional status, to Chase. Chase bends the velocity, limits it through ClampVelocity
 * and applies the status rules last. No state is kept here between frames: speed and direction
 * live in the components.
 */
#include "simulation/MoveToTargetSystem.h"

#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Components.h"
#include "simulation/EngineerData.h"
#include "simulation/Tags.h"

namespace SharedECS::Systems
{
using namespace SharedECS::Components;

void MoveToTargetSystem::ClampVelocity(glm::vec3& velocity, float maxVelocity, const StatusData* status)
{
    if (status && status->disableVelClamp)
        return;
    float speed = glm::length(velocity);
    // Scaling the whole vector keeps its direction: speed 10 with a limit of 4 is multiplied by
    // 0.4.
    if (speed > maxVelocity)
        velocity *= maxVelocity / speed;
}

void MoveToTargetSystem::Chase(glm::vec3 position, const glm::vec3* target, Engine::PhysicsVelocity& velocity,
                               MovementData& movement, AimData& aim, const StatusData* status, float dt)
{
    float step = movement.acceleration * dt;
    if (!target)
    {
        // Braking leaves movement.direction and aim.aimDirection at their last values, and the
        // status stop and override below are not reached.
        velocity.Linear = Engine::Math::MoveTowards(velocity.Linear, glm::vec3(0.0f), step);
        ClampVelocity(velocity.Linear, movement.maxVelocity, status);
        return;
    }
    glm::vec3 offset = *target - position;
    float distance = glm::length(offset);
    // Standing on the target gives no direction: brake rather than divide by zero.
    glm::vec3 toward = distance > 0.0f ? glm::vec3(offset.x / distance, 0.0f, offset.z / distance) : glm::vec3(0.0f);
    // The velocity changes by at most one step: acceleration 20 over 0.05 seconds moves it by 1
    // towards the chase velocity.
    velocity.Linear = Engine::Math::MoveTowards(velocity.Linear, toward * movement.maxVelocity, step);
    ClampVelocity(velocity.Linear, movement.maxVelocity, status);
    movement.direction = toward;
    aim.aimDirection = toward;
    if (!status)
        return;
    // Comes after the clamp, so overrideVelocity may exceed maxVelocity. When both rules are set,
    // stopMove wins.
    if (status->stopMove)
        velocity.Linear = glm::vec3(0.0f);
    else if (status->overrideVelocity > 0.0f)
        velocity.Linear = toward * status->overrideVelocity;
}

void MoveToTargetSystem::OnCreate()
{
    // The hero and the engineers walk by their own rules.
    _query = &GetQuery(Engine::QueryDesc()
                           .All<const Engine::Translation, Engine::PhysicsVelocity, MovementData, AimData>()
                           .None<SharedECS::Tags::PlayerData, EngineerData>());
}

void MoveToTargetSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    float dt = Time().DeltaTime;
    _query->ForEach(
        [&](Engine::Entity entity, const Engine::Translation& translation, Engine::PhysicsVelocity& velocity,
            MovementData& movement, AimData& aim)
        {
            const Engine::Translation* target =
                aim.target == Engine::Entity::Null ? nullptr : entities.TryGet<Engine::Translation>(aim.target);
            Chase(translation.Value, target ? &target->Value : nullptr, velocity, movement, aim,
                  entities.TryGet<StatusData>(entity), dt);
        });
}

} // namespace SharedECS::Systems
