/*
 * Blends a rotation toward a look direction, after turning away input that gives no usable goal or
 * factor.
 */
#include "building/TurnToward.h"

#include "engine/core/MathUtil.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

glm::quat TurnToward(glm::quat current, glm::vec3 forward, float t)
{
    const float length = glm::length(forward);
    // The factor is tested too, because clamp would let a NaN through into the blend.
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(t))
    {
        return current;
    }
    const glm::quat goal = Engine::Math::LookRotation(forward, glm::vec3(0.0f, 1.0f, 0.0f));
    return Engine::Math::Slerp(current, goal, std::clamp(t, 0.0f, 1.0f));
}
