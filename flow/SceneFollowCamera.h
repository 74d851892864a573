#pragma once

#include "engine/content/Fields.h"
#include "engine/render/FollowCamera.h"

#include <glm/vec3.hpp>

// "PlayerFollowCamera": the engine's follow camera with its offset, damping and priority authored, so the game
// scene can place the camera that follows the hero (CameraManager sets the targets).
//
// A camera that looks straight at the hero keeps the hero in the middle of the screen. On a portrait phone the
// player needs to see what comes at the hero, so the camera may look at a point `lookAheadOffset` (world space)
// from its look-at target instead: looking a few metres beyond the hero puts the hero in the lower part of the
// screen.
class SceneFollowCamera final : public Engine::FollowCamera
{
public:
    glm::vec3 lookAheadOffset{0.0f};

    OUTPOST_FIELDS(SceneFollowCamera, OUTPOST_FIELD(offset), OUTPOST_FIELD(damping, Engine::AtLeast(0.0)),
                   OUTPOST_FIELD(priority), OUTPOST_FIELD(lookAheadOffset));

protected:
    void LateUpdate() override;
};
