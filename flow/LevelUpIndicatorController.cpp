/*
 * Plays the pop-up in two halves: Show starts the entrance tweens and schedules Leave, which
 * replaces them with the exit tweens. Both halves share the two tween handles, and killing a
 * handle before reassigning it keeps two animations from driving the same transform.
 */
#include "flow/LevelUpIndicatorController.h"

void LevelUpIndicatorController::Show(const std::string& text)
{
    // Killed first, or the Leave scheduled by an earlier Show would cut the new text short.
    _sequence.Kill();
    // 1. In from below, growing.
    _positionTween.Kill();
    _scaleTween.Kill();
    if (LevelUpIndicatorTextController* label = textController.Get())
    {
        label->Show(text);
    }
    Engine::Transform* target = targetTransform.Get();
    if (target == nullptr)
    {
        return;
    }
    // With the default offset of 0.4 the text starts 0.2 below its rest position, and Leave takes
    // it to 0.2 above.
    target->SetLocalPosition({0.0f, -verticalOffset / 2.0f, 0.0f});
    target->SetLocalScale(glm::vec3(0.0f));
    _positionTween = Engine::Tween::MoveLocal(*target, glm::vec3(0.0f), duration).SetEase(Engine::Ease::OutCubic);
    _scaleTween = Engine::Tween::Scale(*target, 1.0f, duration).SetEase(Engine::Ease::OutCubic);
    // 2.-3. A still moment, then out above, shrinking.
    _sequence = Engine::Tween::DelayedCall(duration + delay, [this] { Leave(); }).SetOwner(DestroyCancellationToken());
}

void LevelUpIndicatorController::Leave()
{
    if (LevelUpIndicatorTextController* label = textController.Get())
    {
        label->Hide();
    }
    Engine::Transform* target = targetTransform.Get();
    if (target == nullptr)
    {
        return;
    }
    _positionTween.Kill();
    _scaleTween.Kill();
    _positionTween =
        Engine::Tween::MoveLocal(*target, {0.0f, verticalOffset / 2.0f, 0.0f}, duration).SetEase(Engine::Ease::InCubic);
    _scaleTween = Engine::Tween::Scale(*target, 0.0f, duration).SetEase(Engine::Ease::InCubic);
}
