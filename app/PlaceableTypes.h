#pragma once

#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "services/Analytics.h"

// Content can place a type only when it declares its fields. These two come from folders whose types declare
// none, so the app gives them their content names through thin subclasses (registered in GameTypes.cpp).

// "Camera": the engine's camera with its lens authored.
class SceneCamera final : public Engine::Camera
{
public:
    OUTPOST_FIELDS(SceneCamera, OUTPOST_FIELD(fieldOfView, Engine::Between(1.0, 179.0)),
                   OUTPOST_FIELD(nearClipPlane, Engine::Above(0.0)), OUTPOST_FIELD(farClipPlane, Engine::Above(0.0)),
                   OUTPOST_FIELD(clearColor));
};

// "Analytics": the persistent start-up object of the loader scene. Only a root object can be kept through
// scene loads, and a scene document has a single root, so the object first moves up to be a root of its
// scene; then the start-up runs as usual (a second copy destroys itself there).
class SceneAnalytics final : public Analytics
{
public:
    OUTPOST_FIELDS(SceneAnalytics);

protected:
    void Awake() override
    {
        transform().SetParent(nullptr);
        Analytics::Awake();
    }
};
