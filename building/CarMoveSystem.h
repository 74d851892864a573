#pragma once

#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

// Drives the car round its route. It owns the route: the car shop hands it over, and it is released before
// every scene reload and when the system goes. For now it is only the route; the driving arrives with the
// car.
class CarMoveSystem final : public Engine::System
{
public:
    // The route points in driving order; empty (not created) until the car shop sets them and again after
    // DisposeWaypoints. Setting them replaces any route there was.
    std::optional<std::vector<glm::vec3>> waypointArray;

    // Releases the route; afterwards it counts as not created. A second call does nothing.
    void DisposeWaypoints() { waypointArray.reset(); }

protected:
    void OnDestroy() override { DisposeWaypoints(); }
};
