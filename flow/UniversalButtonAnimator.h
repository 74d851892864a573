#pragma once

#include "engine/core/Event.h"
#include "flow/UniversalAnimator.h"

namespace Helpers::Animation
{

// A UniversalAnimator for a button: Press pops `pressTransform` up to `pressMaxScaleMultiplier` times its
// scale and back, each half over `halfPressDuration` of game time, then raises OnPress.
class UniversalButtonAnimator final : public UniversalAnimator
{
public:
    OUTPOST_DERIVED_FIELDS(UniversalButtonAnimator, UniversalAnimator, OUTPOST_FIELD(pressTransform),
                           OUTPOST_FIELD(pressMaxScaleMultiplier), OUTPOST_FIELD(halfPressDuration, Engine::AtLeast(0)),
                           OUTPOST_FIELD(pressStartEase), OUTPOST_FIELD(pressEndEase));

    Engine::Event<> OnPress;
    Engine::Ref<Engine::Transform> pressTransform;
    float pressMaxScaleMultiplier = 1.2f;
    float halfPressDuration = 0.1f;
    Engine::Ease pressStartEase = Engine::Ease::OutCubic;
    Engine::Ease pressEndEase = Engine::Ease::OutCubic;

    virtual void Press();
    bool WasPressed() const { return _wasPressed; }

protected:
    void SaveInitialScales() override;

private:
    Engine::Tween _pressSequence;
    Engine::Tween _pressTween;
    glm::vec3 _initialPressTransformScale{1.0f};
    bool _wasPressed = false;
};

} // namespace Helpers::Animation
