#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

namespace Helpers::Animation
{

// A reusable show, hide and pulse for a piece of the interface: Show scales its object up to the scale it
// woke with, Hide down to nothing, and pulsing swings `pulseTransform` between its own scale and
// `pulseMaxScaleMultiplier` times it. All on game time.
class UniversalAnimator : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(UniversalAnimator, OUTPOST_FIELD(pulseTransform), OUTPOST_FIELD(hiddenByDefault),
                   OUTPOST_FIELD(overrideDefaultSettings), OUTPOST_FIELD(showHideDuration, Engine::AtLeast(0)),
                   OUTPOST_FIELD(showEase), OUTPOST_FIELD(hideEase),
                   OUTPOST_FIELD(halfPulseDuration, Engine::AtLeast(0)), OUTPOST_FIELD(pulseMaxScaleMultiplier),
                   OUTPOST_FIELD(pulseEase));

    Engine::Ref<Engine::Transform> pulseTransform;
    bool hiddenByDefault = false;
    bool overrideDefaultSettings = false;
    float showHideDuration = 0.3f;
    Engine::Ease showEase = Engine::Ease::OutBack;
    Engine::Ease hideEase = Engine::Ease::OutCubic;
    float halfPulseDuration = 0.3f;
    float pulseMaxScaleMultiplier = 1.2f;
    Engine::Ease pulseEase = Engine::Ease::InOutSine;

    virtual void Show();
    virtual void Hide();
    void StartPulsing();
    void StopPulsing();

    bool IsShown() const { return _isShown; }
    float ShowHideDuration() const { return showHideDuration; }

protected:
    void Awake() override;
    virtual void SaveInitialScales();

    Engine::Tween _pulseTween;
    Engine::Tween _showHideTween;
    glm::vec3 _initialMainTransformScale{1.0f};
    glm::vec3 _initialPulseTransformScale{1.0f};
    bool _isShown = true;
};

} // namespace Helpers::Animation
