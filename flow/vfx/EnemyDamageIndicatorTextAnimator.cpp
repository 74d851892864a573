/*
 * Shows a damage total as digits, keeping the number on screen in _damageValue, from which
 * WriteLabel fills the text. Later totals start a tween from that number, so damageValue() reports
 * the count in progress, not its goal.
 */
#include "flow/vfx/EnemyDamageIndicatorTextAnimator.h"

#include <cmath>
#include <string>

namespace VFX::EnemyDamageIndicator
{

void EnemyDamageIndicatorTextAnimator::SetNewDamageValue(int value)
{
    if (!_damageValueWasSet)
    {
        _damageValueWasSet = true;
        _damageValue = value;
        WriteLabel();
    }
    // The old count must end first, or two tweens would write the same field. A count to 30
    // interrupted at 18 by a total of 45 goes on from 18.
    _damageValueTween.Kill();
    _damageValueTween = Engine::Tween::To([this] { return static_cast<float>(_damageValue); },
                                          [this](float shown)
                                          {
                                              _damageValue = static_cast<int>(std::lround(shown));
                                              WriteLabel();
                                          },
                                          static_cast<float>(value), tweeningDuration)
                            .SetEase(Engine::Ease::OutCubic)
                            .SetOwner(DestroyCancellationToken());
}

void EnemyDamageIndicatorTextAnimator::ResetDamageValue()
{
    _damageValueTween.Kill();
    _damageValueWasSet = false;
    _damageValue = 0;
    WriteLabel();
}

void EnemyDamageIndicatorTextAnimator::WriteLabel()
{
    if (Engine::WorldText* label = tmp.Get())
    {
        label->text = std::to_string(_damageValue);
    }
}

} // namespace VFX::EnemyDamageIndicator
