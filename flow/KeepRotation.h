#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Helpers
{

// Keeps its object at a fixed world orientation whatever its parent does: after all the frame's updates it
// sets the world rotation of the Euler angles `rotationToKeep` (degrees; about z, then x, then y).
class KeepRotation final : public Engine::Behaviour
{
public:
    glm::vec3 rotationToKeep{0.0f};

    OUTPOST_FIELDS(KeepRotation, OUTPOST_FIELD(rotationToKeep));

    // The rotation of Euler angles in degrees, z first, then x, then y.
    static glm::quat FromEulerDegrees(glm::vec3 degrees);

protected:
    void Start() override { _thisTransform = &transform(); }
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Transform> _thisTransform;
};

} // namespace Helpers
