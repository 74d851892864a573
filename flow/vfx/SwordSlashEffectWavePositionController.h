#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace VFX
{

// Places the slash's particle wave in front of and above the character that swings. The wave leaves its
// parent when placed, so it stays where the swing started while the character moves on.
class SwordSlashEffectWavePositionController : public Engine::Behaviour
{
public:
    float forwardOffset = 3.5f;
    float height = 1.0f;

    OUTPOST_FIELDS(SwordSlashEffectWavePositionController, OUTPOST_FIELD(forwardOffset), OUTPOST_FIELD(height));

    // Puts the wave `forwardOffset` ahead of and `height` above `relativeTransform`, turned by its local
    // rotation and then a quarter turn about the up axis.
    void UpdatePosition(Engine::Transform& relativeTransform);

private:
    const glm::quat _localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    Engine::Ref<Engine::Transform> _thisTransform;
};

} // namespace VFX
