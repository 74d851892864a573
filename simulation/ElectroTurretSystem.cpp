#include "simulation/ElectroTurretSystem.h"

#include <cmath>

namespace SharedECS::Systems
{

glm::dvec4 ElectroTurretSystem::GetProjectileLocalVelocity(glm::vec3 shootPoint, glm::vec3 target, float angleRad)
{
    constexpr float kGravity = 9.81f;
    float dx = shootPoint.x - target.x;
    float dz = shootPoint.z - target.z;
    float distance = std::sqrt(dx * dx + dz * dz);
    float slope = std::tan(angleRad);
    float speedSquared = distance * (distance * -kGravity) / (2.0f * ((target.y - shootPoint.y) - distance * slope));
    // Negative (the target above the launch line) gives NaN; level with the muzzle at angle 0 divides 0 by 0.
    float speed = std::sqrt(speedSquared);
    return {0.0, double(speed * slope), double(speed), 0.0};
}

} // namespace SharedECS::Systems
