#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace VFX::EnemyDamageIndicator
{

// How a damage number appears, pulses on each further hit and vanishes: it pops up to its authored scale,
// and `lifetime` seconds after the latest hit shrinks to nothing and raises OnHide.
class EnemyDamageIndicatorScaleAnimator : public Engine::Behaviour
{
public:
    // Raised when the hide animation has finished.
    Engine::Event<> OnHide;

    float showHideDuration = 0.3f;
    float onDamageAddedScale = 1.2f;         // the pulse's peak, as a multiple of the authored scale
    float onDamageAddedPulseDuration = 0.2f; // each half of the pulse
    bool hiddenByDefault = true;

    OUTPOST_FIELDS(EnemyDamageIndicatorScaleAnimator, OUTPOST_FIELD(showHideDuration, Engine::AtLeast(0)),
                   OUTPOST_FIELD(onDamageAddedScale), OUTPOST_FIELD(onDamageAddedPulseDuration, Engine::AtLeast(0)),
                   OUTPOST_FIELD(hiddenByDefault));

    // The seconds a number stays after its latest hit.
    void Initialize(float lifetime) { _waitForLifetime = lifetime; }
    void Show();
    void OnDamageAdded();
    // (Re)starts the wait of the lifetime, after which the number hides: every hit restarts it.
    void HideDelayed();
    void Hide();

    float initialScale() const { return _initialScale; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float _initialScale = 1.0f;
    Engine::Tween _scaleTween;
    float _waitForLifetime = 0.0f;
    Engine::Tween _hideDelay;
};

} // namespace VFX::EnemyDamageIndicator
