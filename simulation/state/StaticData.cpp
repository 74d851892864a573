#include "simulation/state/StaticData.h"

#include "engine/core/MathUtil.h"

#include <cmath>

Engine::ParamMap& StaticData::analytics()
{
    static Engine::ParamMap map;
    return map;
}

glm::vec3 StaticData::MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta)
{
    return Engine::Math::MoveTowards(current, target, maxDistanceDelta);
}

float StaticData::MoveTowards(float current, float target, float maxDelta)
{
    const float difference = target - current;
    if (std::abs(difference) <= maxDelta)
    {
        return target;
    }
    // sign(0) is 0: with a negative step and nowhere to go, the value stays put.
    const float sign = difference > 0.0f ? 1.0f : (difference < 0.0f ? -1.0f : 0.0f);
    return current + sign * maxDelta;
}
