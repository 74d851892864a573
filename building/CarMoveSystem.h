#pragma once

#include "engine/ecs/System.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <span>
#include <vector>

namespace Engine
{
class EntityQuery;
}

struct CarData;

// Drives the car round its route at its speed, held at ground height, turning smoothly toward the route point
// it drives to; the physics step moves it by the velocity set here. A point counts as passed once it lies
// behind a reference point one forward-length behind the car (seen along the current leg); at most one point
// is passed per frame, and past the last one the car heads for the first again.
//
// It owns the route: the car shop hands it over, and it is released before every scene reload and when the
// system goes. A route of fewer than two points is no route: the car stands.
class CarMoveSystem final : public Engine::System
{
public:
    // The route points in driving order; empty (not created) until the car shop sets them and again after
    // DisposeWaypoints. Setting them replaces any route there was.
    std::optional<std::vector<glm::vec3>> waypointArray;

    // Releases the route; afterwards it counts as not created. A second call does nothing.
    void DisposeWaypoints() { waypointArray.reset(); }

    // One frame of driving for one car: `position` held at height 0, the route point passed or not, the
    // rotation turned and the linear velocity (returned) toward the route point. `forward` is the third column
    // of the car's world matrix. The route must hold at least two points.
    static glm::vec3 Drive(std::span<const glm::vec3> route, CarData& car, glm::vec3& position, glm::quat& rotation,
                           glm::vec3 forward, float dt);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { DisposeWaypoints(); }

private:
    Engine::EntityQuery* _cars = nullptr;
};
