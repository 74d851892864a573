#pragma once

#include <glm/vec3.hpp>

// Angles between 3-vectors.
class MathExtentions
{
public:
    MathExtentions() = delete;

    // The unsigned angle between two vectors, in degrees; 0 when either is (nearly) zero.
    static float Angle(glm::vec3 from, glm::vec3 to);
    // The same in radians.
    static float Radian(glm::vec3 from, glm::vec3 to);
    // The angle, negative unless cross(from, to) points along `axis` (in degrees).
    static float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
    // The same in radians.
    static float SignedRadian(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
};
