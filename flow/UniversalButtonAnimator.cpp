/*
 * Adds a press animation to the show, hide and pulse: a grow tween and a return tween run in one
 * sequence, whose final callback raises OnPress.
 */
#include "flow/UniversalButtonAnimator.h"

#include "engine/tween/Sequence.h"

namespace Helpers::Animation
{

void UniversalButtonAnimator::SaveInitialScales()
{
    // Without the base call Show would aim at the default scale of 1 instead of the authored one.
    UniversalAnimator::SaveInitialScales();
    if (const Engine::Transform* press = pressTransform.Get())
    {
        _initialPressTransformScale = press->localScale();
    }
}

void UniversalButtonAnimator::Press()
{
    _pressSequence.Kill();
    _pressTween.Kill();
    Engine::Transform* press = pressTransform.Get();
    if (press == nullptr)
    {
        return;
    }
    // The target comes from the stored scale, so tapping again mid-press still peaks at 1.2 times,
    // not 1.44.
    _pressTween = Engine::Tween::Scale(*press, _initialPressTransformScale * pressMaxScaleMultiplier, halfPressDuration)
                      .SetEase(pressStartEase);
    Engine::Tween back =
        Engine::Tween::Scale(*press, _initialPressTransformScale, halfPressDuration).SetEase(pressEndEase);
    _pressSequence = Engine::Sequence::Create()
                         .Append(_pressTween)
                         .Append(back)
                         .AppendCallback(
                             [this]
                             {
                                 // Listeners run before the flag is set, so during the first press
                                 // they still read WasPressed() as false.
                                 OnPress.Invoke();
                                 _wasPressed = true;
                             })
                         .SetOwner(DestroyCancellationToken());
}

} // namespace Helpers::Animation
