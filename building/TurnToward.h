#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// The turn every walking defender and the car make toward where they look: from `current` toward looking
// along `forward` (up +Y) by a spherical blend of factor `t`. The factor is clamped to [0, 1], so a long
// frame never overshoots the goal; a zero or non-finite direction gives no goal and keeps `current`.
glm::quat TurnToward(glm::quat current, glm::vec3 forward, float t);
