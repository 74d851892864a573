/*
 * Rewrites the transform's rotation from rotationToKeep, given in degrees, on each LateUpdate.
 */
#include "flow/KeepRotation.h"

#include <glm/trigonometric.hpp>

namespace Helpers
{

glm::quat KeepRotation::FromEulerDegrees(glm::vec3 degrees)
{
    const glm::vec3 radians = glm::radians(degrees);
    // Quaternion products act right to left, so a vector turns about z first, then x, then y.
    return glm::angleAxis(radians.y, glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(radians.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
           glm::angleAxis(radians.z, glm::vec3(0.0f, 0.0f, 1.0f));
}

void KeepRotation::LateUpdate()
{
    if (Engine::Transform* own = _thisTransform.Get())
    {
        own->SetRotation(FromEulerDegrees(rotationToKeep));
    }
}

} // namespace Helpers
