/*
 * Drives each fill that is present with its own tween, killing the previous one first so that two
 * tweens never pull the same image; at the default 0.3 s, green takes 0.3 s and white 0.9 s.
 */
#include "flow/CharacterHealthBarAnimationController.h"

#include "engine/ui/UiTween.h"

void CharacterHealthBarAnimationController::SetValue(float value)
{
    if (Engine::Image* white = whiteFill.Get())
    {
        _whiteFillTween.Kill();
        _whiteFillTween =
            Engine::UiTween::Fill(*white, value, 3.0f * tweenDuration).SetEase(defaultEase).SetUpdate(true);
    }
    if (Engine::Image* green = greenFill.Get())
    {
        _greenFillTween.Kill();
        _greenFillTween = Engine::UiTween::Fill(*green, value, tweenDuration).SetEase(defaultEase).SetUpdate(true);
    }
}
