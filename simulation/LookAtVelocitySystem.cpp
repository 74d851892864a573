/*
 * Derives the rotation of tagged bodies from their current linear velocity alone, so it follows a
 * change of course without any stored state.
 */
#include "simulation/LookAtVelocitySystem.h"

#include "engine/core/MathUtil.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Tags.h"

namespace SharedECS::Systems
{

void LookAtVelocitySystem::OnCreate()
{
    _query = &GetQuery(
        Engine::QueryDesc()
            .All<const Engine::PhysicsVelocity, const SharedECS::Tags::LookAtVelocityTag, Engine::Rotation>());
}

void LookAtVelocitySystem::OnUpdate()
{
    _query->ForEach(
        [](const Engine::PhysicsVelocity& velocity, Engine::Rotation& rotation)
        {
            // Normalizing a zero vector divides by zero, and a NaN or infinite velocity has no
            // usable direction; either would spoil the rotation.
            if (velocity.Linear == glm::vec3(0.0f) || !Engine::Math::IsFinite(velocity.Linear))
                return;
            rotation.Value = Engine::Math::LookRotation(glm::normalize(velocity.Linear));
        });
}

} // namespace SharedECS::Systems
