#pragma once

#include "engine/content/Fields.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <glm/vec3.hpp>

namespace Engine
{

// A virtual camera that follows a target from a fixed offset and looks at a second target. It has the
// lowest default priority, so any other active virtual camera takes the view from it, and gives the view
// back when it ends. Hiding its object (SetActive(false)) takes it out of the running.
//
// It moves in LateUpdate, after the frame's simulation has placed the targets.
//
// A camera that looks straight at its target keeps the target in the middle of the screen. On a portrait
// phone the player needs to see what comes at the hero, so the camera may look at a point `lookAheadOffset`
// (world space) from its look-at target instead: looking a few metres beyond the hero puts the hero in the
// lower part of the screen.
//
// Content authors the offset, damping, priority and look-ahead; the targets are set by code.
class FollowCamera : public VirtualCamera
{
public:
    FollowCamera() { priority = 0; }

    Ref<Transform> follow; // the position is kept at follow + offset
    Ref<Transform> lookAt; // the rotation faces this target; without one the rotation is left alone
    // From the followed target to the camera, in world space: behind and above, looking down about 55°.
    glm::vec3 offset{0.0f, 11.0f, -7.5f};
    // Seconds the position takes to close about 63% of the gap to where it should be; 0 follows rigidly.
    // The first update after the follow target changes jumps straight there.
    float damping = 0.2f;
    // From the look-at target to the point the camera faces, in world space.
    glm::vec3 lookAheadOffset{0.0f};

    OUTPOST_FIELDS(FollowCamera, OUTPOST_FIELD(offset), OUTPOST_FIELD(damping, AtLeast(0)), OUTPOST_FIELD(priority),
                   OUTPOST_FIELD(lookAheadOffset));

    int ExecutionOrder() const override { return 10000; }

protected:
    void LateUpdate() override;

private:
    Ref<Transform> _placedFor; // the follow target the camera was last placed for
};

} // namespace Engine
