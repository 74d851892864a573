#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

// Rotation helpers follow the game's convention: +Z is forward, +Y is up, quaternions are glm::quat.
namespace Math
{

constexpr float kEpsilon = 1.1920929e-7f;

// The rotation whose forward (+Z) axis points along `forward` and whose up axis leans towards `up`.
// A zero or non-finite forward, or a forward parallel to up, has no such rotation: the identity is
// returned for the former and a rotation with a substitute up axis for the latter, so the result is
// always finite.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

// Spherical blend along the short path. Nearly equal rotations (|dot| > 0.9995) are blended by a
// normalised linear interpolation instead.
glm::quat Slerp(glm::quat a, glm::quat b, float t);

// The engine's float comparison: equal within a relative tolerance of 0.000001, or within eight float
// epsilons of each other near zero, where a relative tolerance would demand exact equality.
bool Approximately(float a, float b);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfToEven(float value);

// Moves `current` towards `target` by at most `maxDistanceDelta`; a negative delta moves away. At the target
// (a zero difference) both forms return the target, whatever the delta.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);
float MoveTowards(float current, float target, float maxDelta);

// a + b, held at the int limits instead of overflowing: counters and currencies that come from a save
// file may already sit at a limit.
int SaturatingAdd(int a, int b);

// Vectors and quaternions without NaN or infinity.
bool IsFinite(glm::vec3 v);
bool IsFinite(glm::quat q);

// The vector `v` rotated by `q`.
inline glm::vec3 Rotate(glm::quat q, glm::vec3 v)
{
    return q * v;
}
inline glm::vec3 Forward(glm::quat q)
{
    return q * glm::vec3(0.0f, 0.0f, 1.0f);
}
inline glm::vec3 Up(glm::quat q)
{
    return q * glm::vec3(0.0f, 1.0f, 0.0f);
}
inline glm::vec3 Right(glm::quat q)
{
    return q * glm::vec3(1.0f, 0.0f, 0.0f);
}

// Rotation of `degrees` about an axis (the axis must be unit length).
glm::quat AngleAxis(float degrees, glm::vec3 axis);

} // namespace Math

} // namespace Engine
