/*
 * Keeps the circle swinging by a chain: Swing starts one rotation and a delayed call of equal
 * length that runs Swing again, until StopRotation kills both.
 */
#include "flow/CharacterPedestalOuterCircleController.h"

#include "engine/core/Random.h"
#include "flow/KeepRotation.h"

void CharacterPedestalOuterCircleController::StartRotation()
{
    // Ends a chain already running; otherwise its pending call would go on beside the new one.
    StopRotation();
    _pass = 0;
    Swing();
}

void CharacterPedestalOuterCircleController::StopRotation()
{
    _nextSwing.Kill();
    _rotationTween.Kill();
}

void CharacterPedestalOuterCircleController::Swing()
{
    const float angle = Engine::GlobalRandom::Range(minMaxZRotation.x, minMaxZRotation.y);
    const float seconds = Engine::GlobalRandom::Range(minMaxRotationDuration.x, minMaxRotationDuration.y);
    // Even passes are positive, odd ones negative: draws of 12 and 8 degrees turn the circle to
    // +12, then to -8.
    const float sign = _pass % 2 == 0 ? 1.0f : -1.0f;
    ++_pass;
    _rotationTween = Engine::Tween::RotateLocal(
                         transform(), Helpers::KeepRotation::FromEulerDegrees({0.0f, 0.0f, sign * angle}), seconds)
                         .SetEase(Engine::Ease::OutQuad);
    _nextSwing = Engine::Tween::DelayedCall(seconds, [this] { Swing(); }).SetOwner(DestroyCancellationToken());
}
