#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace VFX::EnemyDamageIndicator
{

// The digits of a damage number: a new total counts up from the shown one to the new one.
class EnemyDamageIndicatorTextAnimator : public Engine::Behaviour
{
public:
    Engine::Ref<Engine::WorldText> tmp;
    float tweeningDuration = 0.3f;

    OUTPOST_FIELDS(EnemyDamageIndicatorTextAnimator, OUTPOST_FIELD(tmp, Engine::NotNull()),
                   OUTPOST_FIELD(tweeningDuration, Engine::AtLeast(0)));

    // The first value after the indicator is made or reset shows at once; later ones count up to `value`
    // over `tweeningDuration`.
    void SetNewDamageValue(int value);
    // Back to a blank slate for reuse: the count stops, 0 shows, and the next value shows at once instead of
    // counting from the total this indicator reached in its previous use.
    void ResetDamageValue();

    int damageValue() const { return _damageValue; }

protected:
    void OnDestroy() override { _damageValueTween.Kill(); }

private:
    void WriteLabel();

    bool _damageValueWasSet = false;
    int _damageValue = 0;
    Engine::Tween _damageValueTween;
};

} // namespace VFX::EnemyDamageIndicator
