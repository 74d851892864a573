#pragma once

#include "engine/ecs/Entity.h"

#include <cstdint>

// The car: its driving speed along the route (also its wheels' spin in radians per second), its turning
// factor per second and the route point it drives to.
struct CarData
{
    float speed = 0.0f;
    float rotateSpeed = 0.0f;
    int32_t waypoint = 1;
};

// An enemy whose contact with the car began in the latest physics step, and whether its hit was dealt.
struct CarHitData
{
    Engine::Entity hit = Engine::Entity::Null;
    bool processed = false;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(hit);
    }
};

// A wheel of the car (a direct child of it): it spins about the car's X axis at the car's speed.
struct WheelRotate
{
};
