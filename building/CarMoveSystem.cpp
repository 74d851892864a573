#include "building/CarMoveSystem.h"

#include "building/CarComponents.h"
#include "building/TurnToward.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/PhysicsComponents.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace
{

// The unit vector along `v`, or zero for a vector with no direction.
glm::vec3 Direction(glm::vec3 v)
{
    const float length = glm::length(v);
    return length > 0.0f && std::isfinite(length) ? v / length : glm::vec3(0.0f);
}

} // namespace

glm::vec3 CarMoveSystem::Drive(std::span<const glm::vec3> route, CarData& car, glm::vec3& position, glm::quat& rotation,
                               glm::vec3 forward, float dt)
{
    const int32_t count = static_cast<int32_t>(route.size());
    // 1.
    position.y = 0.0f;
    // 2. A waypoint beyond a route replaced by a shorter one starts over at the first point.
    int32_t w = car.waypoint >= 0 && car.waypoint < count ? car.waypoint : 0;
    const int32_t prev = w == 0 ? count - 1 : w - 1;
    // 3.-5. A leg of zero length, or standing on the reference point, counts as passed.
    const glm::vec3 leg = Direction(route[static_cast<size_t>(w)] - route[static_cast<size_t>(prev)]);
    const glm::vec3 reference = position - forward;
    if (glm::dot(leg, Direction(route[static_cast<size_t>(w)] - reference)) <= 0.0f)
    {
        w = w + 1 == count ? 0 : w + 1;
    }
    car.waypoint = w;
    // 6.-8. With no direction to the point the car keeps its heading and stands this frame.
    const glm::vec3 toward = Direction(route[static_cast<size_t>(w)] - reference);
    rotation = TurnToward(rotation, toward, car.rotateSpeed * dt);
    return toward * car.speed;
}

void CarMoveSystem::OnCreate()
{
    _cars = &GetQuery<const Engine::LocalToWorld, Engine::PhysicsVelocity, Engine::Rotation, CarData,
                      Engine::Translation>();
}

void CarMoveSystem::OnUpdate()
{
    if (!waypointArray || waypointArray->size() < 2)
    {
        return;
    }
    const std::span<const glm::vec3> route(*waypointArray);
    const float dt = Time().DeltaTime;
    _cars->ForEach(
        [&](const Engine::LocalToWorld& localToWorld, Engine::PhysicsVelocity& velocity, Engine::Rotation& rotation,
            CarData& car, Engine::Translation& translation)
        {
            const glm::vec3 forward(localToWorld.Value[2]);
            velocity.Linear = Drive(route, car, translation.Value, rotation.Value, forward, dt);
            velocity.Angular = glm::vec3(0.0f);
        });
}
