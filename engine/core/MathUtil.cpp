/*
 * Computes rotations, movement steps, and tolerant or bounded arithmetic, with no state kept
 * between calls. The functions that divide by a length or a sine first branch away from values
 * near zero, so degenerate input gets a defined result.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine::Math
{

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up)
{
    const float forwardLength = glm::length(forward);
    // Negating the comparison also catches a NaN length, which fails every ordering test. An
    // infinite length would pass it, hence the separate finiteness check.
    if (!(forwardLength > kEpsilon) || !IsFinite(forward))
    {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = forward / forwardLength;

    glm::vec3 right = glm::cross(up, f);
    float rightLength = glm::length(right);
    if (!(rightLength > kEpsilon))
    {
        // Forward is parallel to up: any axis perpendicular to forward serves as up.
        const glm::vec3 substitute = std::abs(f.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        // The chosen axis is at least 25 degrees away from f, so this product cannot vanish.
        // Forward (0, 1, 0) takes the z axis and gives right = (-1, 0, 0).
        right = glm::cross(substitute, f);
        rightLength = glm::length(right);
    }
    right /= rightLength;
    const glm::vec3 u = glm::cross(f, right);

    // Columns are the rotated x, y and z axes.
    const glm::mat3 basis(right, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

bool Approximately(float a, float b)
{
    constexpr float kRelativeTolerance = 0.000001f;
    // The fixed floor, about 9.5e-7, decides below a magnitude of roughly 0.95. At 1000 the gap
    // must stay under about 0.001. A NaN on either side gives false.
    return std::abs(b - a) < std::max(kRelativeTolerance * std::max(std::abs(a), std::abs(b)), kEpsilon * 8.0f);
}

glm::quat Slerp(glm::quat a, glm::quat b, float t)
{
    float dot = glm::dot(a, b);
    if (dot < 0.0f)
    {
        // A quaternion and its negation are the same rotation, so flipping one end picks the
        // shorter arc.
        b = -b;
        dot = -dot;
    }
    // Keeps the division by sinAngle below away from zero, and acos away from a dot that rounding
    // has pushed above 1.
    if (dot > 0.9995f)
    {
        return glm::normalize(
            glm::quat(a.w + t * (b.w - a.w), a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)));
    }
    const float angle = std::acos(dot);
    const float sinAngle = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sinAngle;
    const float wb = std::sin(t * angle) / sinAngle;
    return glm::quat(wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z);
}

int RoundHalfToEven(float value)
{
    // Halves go to even because that is the default floating-point rounding mode, which nearbyint
    // follows.
    return static_cast<int>(std::nearbyint(value));
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta)
{
    const glm::vec3 d = target - current;
    const float squared = glm::dot(d, d);
    // The sign is tested before squaring, as a delta of -5 would otherwise look like a reach of 5.
    // The zero case keeps the division below defined.
    if (squared == 0.0f || (maxDistanceDelta >= 0.0f && maxDistanceDelta * maxDistanceDelta >= squared))
    {
        return target;
    }
    const float length = std::sqrt(squared);
    return current + d / length * maxDistanceDelta;
}

float MoveTowards(float current, float target, float maxDelta)
{
    const float difference = target - current;
    // A negative maxDelta never passes this, so going from 0 towards 10 by -2 yields -2.
    if (std::abs(difference) <= maxDelta)
    {
        return target;
    }
    // sign(0) is 0: with a negative step and nowhere to go, the value stays put, as the vector form does.
    const float sign = difference > 0.0f ? 1.0f : (difference < 0.0f ? -1.0f : 0.0f);
    return current + sign * maxDelta;
}

bool IsFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(glm::quat q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

glm::quat AngleAxis(float degrees, glm::vec3 axis)
{
    return glm::angleAxis(glm::radians(degrees), axis);
}

int SaturatingAdd(int a, int b)
{
    // Widened before adding, since the sum of two ints always fits in 64 bits.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace Engine::Math
