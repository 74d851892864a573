#pragma once

#include "engine/core/ParamMap.h"

#include <glm/vec3.hpp>

// Process-wide helpers shared by the game's systems.
class StaticData
{
public:
    StaticData() = delete;

    // The one parameter map every analytics event is built in: senders clear and refill it before each
    // event. Created on first use and kept for the whole process. Main thread only.
    static Engine::ParamMap& analytics();

    // Moves `current` towards `target` by at most `maxDistanceDelta`: the target itself when it is
    // reached (or `current` already is the target); a negative delta moves away. Pure; safe in jobs.
    static glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);
    // The same on a line: `target` when it lies within `maxDelta`, else one step of `maxDelta` towards it.
    static float MoveTowards(float current, float target, float maxDelta);
};
