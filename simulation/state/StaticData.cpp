/*
 * Hands out one function-local static map by reference and forwards both movement overloads
 * unchanged to Engine::Math, where the stepping rules live.
 */
#include "simulation/state/StaticData.h"

#include "engine/core/MathUtil.h"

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
    return Engine::Math::MoveTowards(current, target, maxDelta);
}
