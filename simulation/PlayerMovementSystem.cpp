/*
 * Reads the stick once a frame and applies it to each entity tagged as the hero through Move,
 * which sets both the physics velocity and the movement direction.
 */
#include "simulation/PlayerMovementSystem.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Components.h"
#include "simulation/LevelLink.h"
#include "simulation/Tags.h"

#include <cmath>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

void PlayerMovementSystem::Move(Engine::PhysicsVelocity& velocity, MovementData& movement, glm::vec2 input, float dt)
{
    glm::vec3 direction(input.x, 0.0f, input.y);
    // A non-finite input counts as a released stick; added to the velocity, a NaN would stay there
    // in later frames.
    if (direction == glm::vec3(0.0f) || !Engine::Math::IsFinite(direction))
    {
        velocity.Linear = glm::vec3(0.0f);
        movement.direction = glm::vec3(0.0f);
        return;
    }
    movement.direction = direction;
    velocity.Linear += direction * movement.acceleration * dt;
    // The stick's length scales the limit: maxVelocity 6 with a stick length of 0.5 allows 3.
    // Easing the stick back therefore cuts the speed in the same frame, without a braking phase.
    float limit = movement.maxVelocity * glm::length(direction);
    float speed = glm::length(velocity.Linear);
    if (speed > limit)
        velocity.Linear *= limit / speed;
}

void PlayerMovementSystem::OnCreate()
{
    _query =
        &GetQuery(Engine::QueryDesc().All<const SharedECS::Tags::PlayerData, Engine::PhysicsVelocity, MovementData>());
}

void PlayerMovementSystem::OnUpdate()
{
    // Without a stick (no game scene) the hero stands.
    const glm::vec2 input = SharedECS::LevelLink::Current().JoystickInput();
    float dt = Time().DeltaTime;
    _query->ForEach([&](Engine::PhysicsVelocity& velocity, MovementData& movement)
                    { Move(velocity, movement, input, dt); });
}

} // namespace SharedECS::Systems
