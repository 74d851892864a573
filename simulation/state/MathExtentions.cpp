#include "simulation/state/MathExtentions.h"

#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace
{

// +1 when cross(from, to) points along the axis (or is perpendicular to it), else -1.
float SideSign(glm::vec3 from, glm::vec3 to, glm::vec3 axis)
{
    return glm::dot(axis, glm::cross(from, to)) >= 0.0f ? 1.0f : -1.0f;
}

} // namespace

float MathExtentions::Radian(glm::vec3 from, glm::vec3 to)
{
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < Engine::Math::kEpsilon)
    {
        return 0.0f;
    }
    // Rounding can push the cosine of (anti)parallel vectors just past 1.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    return std::acos(cosine);
}

float MathExtentions::Angle(glm::vec3 from, glm::vec3 to)
{
    return glm::degrees(Radian(from, to));
}

float MathExtentions::SignedRadian(glm::vec3 from, glm::vec3 to, glm::vec3 axis)
{
    return Radian(from, to) * SideSign(from, to, axis);
}

float MathExtentions::SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis)
{
    return Angle(from, to) * SideSign(from, to, axis);
}
