#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine
{

// A camera pose (its object's transform) that takes over the view while it is enabled and its object
// active. Of all such poses the one with the highest priority is live; among equal priorities the one that
// became active last wins. The main camera copies the live pose before each frame (Camera::UpdateView).
class VirtualCamera : public Behaviour
{
public:
    int priority = 10;

    // The live virtual camera, or nullptr when none is active.
    static VirtualCamera* Live();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
