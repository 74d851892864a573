#pragma once

#include "engine/content/Fields.h"
#include "engine/render/Camera.h"

namespace VFX
{

// A Camera that content can place, with its projection settings.
class EffectsCamera : public Engine::Camera
{
public:
    OUTPOST_FIELDS(EffectsCamera, OUTPOST_FIELD(fieldOfView, Engine::Between(1, 179)),
                   OUTPOST_FIELD(nearClipPlane, Engine::Above(0)), OUTPOST_FIELD(farClipPlane, Engine::Above(0)),
                   OUTPOST_FIELD(clearColor));
};

} // namespace VFX
