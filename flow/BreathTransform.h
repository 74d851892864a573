#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

// A breathing look for any object: its scale swells to `_scalePercent` of its own scale and back, over and
// over. It runs on real time, so it keeps breathing on pause screens.
//
// With `_onEnable` the pulse restarts from the object's own scale each time the object becomes active and
// stops, back at that scale, when it becomes inactive; without, it starts once, before the first frame.
class BreathTransform : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(BreathTransform, OUTPOST_FIELD(_scalePercent, Engine::AtLeast(0)),
                   OUTPOST_FIELD(_scaleDuration, Engine::Above(0)), OUTPOST_FIELD(_easeType),
                   OUTPOST_FIELD(_repeats, Engine::AtLeast(-1)), OUTPOST_FIELD(_onEnable));

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // (Re)starts the pulse from the initial scale.
    void StartPulse();
    void StopPulse();

    float _scalePercent = 120.0f;
    float _scaleDuration = 0.5f; // seconds of one half of the pulse
    Engine::Ease _easeType = Engine::Ease::InOutQuad;
    int _repeats = -1; // half-pulses in all; -1 endless
    bool _onEnable = true;

    Engine::Tween _scaleTween;
    // The object's own scale, taken at the first pulse; (0, 0, 0) until then.
    glm::vec3 _initialScale{0.0f};
};
