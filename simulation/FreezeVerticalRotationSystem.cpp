/*
 * Overwrites mass, spin and height outright on the tagged bodies at each update, so no earlier
 * state has to be remembered.
 */
#include "simulation/FreezeVerticalRotationSystem.h"

#include "engine/ecs/Transforms.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Tags.h"

namespace SharedECS::Systems
{

void FreezeVerticalRotationSystem::OnCreate()
{
    _query = &GetQuery(Engine::QueryDesc()
                           .All<const SharedECS::Tags::FreezeVerticalRotation, Engine::PhysicsMass,
                                Engine::PhysicsVelocity, Engine::Translation>());
}

void FreezeVerticalRotationSystem::OnUpdate()
{
    _query->ForEach(
        [](Engine::PhysicsMass& mass, Engine::PhysicsVelocity& velocity, Engine::Translation& translation)
        {
            // An inverse inertia of 0 acts like infinite inertia: no torque can start a tilt about
            // x or z, while y keeps its value.
            mass.InverseInertia.x = 0.0f;
            mass.InverseInertia.z = 0.0f;
            velocity.Angular = glm::vec3(0.0f);
            translation.Value.y = 0.0f;
        });
}

} // namespace SharedECS::Systems
