#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace SharedECS::Systems
{

// The electro turret lobs its charge at the nearest unstunned enemy; the enemy shooters that lob their shots
// share its ballistic solution.
class ElectroTurretSystem final
{
public:
    // The launch velocity, in the muzzle's frame (x right, y up, z forward, w = 0), at which a body launched at
    // `angleRad` above the muzzle's forward axis falls through `target` under a gravity of 9.81. It exists
    // only when the target lies below the launch line; otherwise the components are not numbers and the
    // caller drops the shot. Computed in single precision, as the shots have always flown.
    static glm::dvec4 GetProjectileLocalVelocity(glm::vec3 shootPoint, glm::vec3 target, float angleRad);
};

} // namespace SharedECS::Systems
