#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "flow/vfx/PlayerAttackingInputController.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace VFX::TestScene
{

// Turns the effects preview's player towards the mouse cursor on the ground: every frame a ray from the
// main camera through the cursor picks the point (the world origin when it meets nothing), and `target`
// turns smoothly to face it across the ground plane.
class PlayerRotationController : public Engine::Behaviour
{
public:
    static constexpr float ROTATION_LERP_T = 20.0f; // share of the turn made per second

    Engine::Ref<PlayerAttackingInputController> attackingInputController;
    Engine::Ref<Engine::Transform> target; // what turns: the player's model
    // The layers the cursor ray meets (a CollisionFilter mask, -1 for all), so the ray can pass over the
    // player's own collider. Trigger colliders never stop it.
    int raycastLayers = -1;

    OUTPOST_FIELDS(PlayerRotationController, OUTPOST_FIELD(attackingInputController),
                   OUTPOST_FIELD(target, Engine::NotNull()), OUTPOST_FIELD(raycastLayers));

    // The point of the world under the cursor, as the main camera sees it; nothing without a main camera,
    // a scene physics or a hit.
    static std::optional<glm::vec3> CursorPoint(int layers);

    glm::vec3 targetForwardVector() const { return _targetForwardVector; }

protected:
    void Start() override;
    void Update() override;

private:
    glm::quat _previousRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _interpolatedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _targetForwardVector{0.0f};
};

} // namespace VFX::TestScene
