#pragma once

#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Helpers
{

// Turns its object to face along the main camera's line of sight every frame (up +y), so a bar or a label
// in the world reads square-on from the camera; not where nobody can see it (Visibility).
class RotateTowardsCamera final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(RotateTowardsCamera);

    // Takes the main camera again (a camera that came after this object's first frame).
    void CacheMainCamera();

protected:
    void Start() override { CacheMainCamera(); }
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Camera> _mainCamera;
};

} // namespace Helpers
