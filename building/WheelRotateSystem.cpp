/*
 * Turns each wheel a little every frame, by the speed of the car it is parented to.
 */
#include "building/WheelRotateSystem.h"

#include "building/CarComponents.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"

#include <glm/gtc/quaternion.hpp>

void WheelRotateSystem::OnCreate()
{
    _wheels = &GetQuery(Engine::QueryDesc().All<const Engine::Parent, Engine::Rotation, const WheelRotate>());
}

void WheelRotateSystem::OnUpdate()
{
    const Engine::EntityManager& entities = Entities();
    const float dt = Time().DeltaTime;
    _wheels->ForEach(
        [&](const Engine::Parent& parent, Engine::Rotation& rotation)
        {
            // A wheel whose parent carries no CarData stays as it is.
            const CarData* car = entities.TryGet<CarData>(parent.Value);
            if (car == nullptr)
            {
                return;
            }
            // Multiplied from the left, the step turns about the parent's X axis: 0.02 s at speed
            // 5 adds 0.1 radians.
            rotation.Value = glm::angleAxis(dt * car->speed, glm::vec3(1.0f, 0.0f, 0.0f)) * rotation.Value;
        });
}
