/*
 * Runs the pop-up, pulse and shrink through one tween handle, so each new animation stops the one
 * before and they never compete for the scale. A second handle times the wait before hiding, which
 * each hit restarts. Initialize has to set that wait before Show.
 */
#include "flow/vfx/EnemyDamageIndicatorScaleAnimator.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"

namespace VFX::EnemyDamageIndicator
{

void EnemyDamageIndicatorScaleAnimator::Awake()
{
    // Must be read before the scale is zeroed below. Only x is kept, so the authored scale is
    // taken as uniform.
    _initialScale = transform().localScale().x;
    if (hiddenByDefault)
    {
        transform().SetLocalScale(glm::vec3(0.0f));
    }
}

void EnemyDamageIndicatorScaleAnimator::OnDestroy()
{
    _scaleTween.Kill();
    _hideDelay.Kill();
}

void EnemyDamageIndicatorScaleAnimator::Show()
{
    _scaleTween.Kill();
    _scaleTween = Engine::Tween::Scale(transform(), _initialScale, showHideDuration).SetEase(Engine::Ease::OutBack);
    HideDelayed();
}

void EnemyDamageIndicatorScaleAnimator::OnDamageAdded()
{
    // Snaps to full size first, so a hit during the pop-up or shrink still pulses from the
    // authored scale.
    transform().SetLocalScale(glm::vec3(_initialScale));
    _scaleTween.Kill();
    // With an authored scale of 0.5 and a peak of 1.2, it grows to 0.6 and returns to 0.5.
    _scaleTween =
        Engine::Sequence::Create()
            .Append(Engine::Tween::Scale(transform(), onDamageAddedScale * _initialScale, onDamageAddedPulseDuration)
                        .SetEase(Engine::Ease::OutCubic))
            .Append(Engine::Tween::Scale(transform(), _initialScale, onDamageAddedPulseDuration)
                        .SetEase(Engine::Ease::OutCubic))
            .SetOwner(DestroyCancellationToken());
    HideDelayed();
}

void EnemyDamageIndicatorScaleAnimator::HideDelayed()
{
    _hideDelay.Kill();
    _hideDelay = Engine::Tween::DelayedCall(_waitForLifetime, [this] { Hide(); }).SetOwner(DestroyCancellationToken());
}

void EnemyDamageIndicatorScaleAnimator::Hide()
{
    _scaleTween.Kill();
    // Owned by this behaviour: the completion calls back into it.
    _scaleTween = Engine::Tween::Scale(transform(), 0.0f, showHideDuration)
                      .SetEase(Engine::Ease::OutCubic)
                      .SetOwner(DestroyCancellationToken())
                      .OnComplete([this] { OnHide.Invoke(); });
}

} // namespace VFX::EnemyDamageIndicator
