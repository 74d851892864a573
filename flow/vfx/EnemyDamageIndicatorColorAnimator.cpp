/*
 * Keeps a blend factor that grows with each hit and tweens the label towards the colour it gives.
 * Waking fixes both ends of the blend, so it must come before the first hit. Hits and resets only
 * change the factor; UpdateColor then replaces the running tween.
 */
#include "flow/vfx/EnemyDamageIndicatorColorAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

#include <glm/common.hpp>

#include <algorithm>

namespace VFX::EnemyDamageIndicator
{

void EnemyDamageIndicatorColorAnimator::Awake()
{
    if (const Engine::WorldText* label = tmp.Get())
    {
        _defaultColor = label->color;
    }
    if (targetColors.empty())
    {
        Engine::Log::Error(Engine::Format(
            "EnemyDamageIndicatorColorAnimator on \"{0}\": no target colours; the number keeps its own colour",
            {gameObject().name()}));
        _currentTargetColor = _defaultColor;
        return;
    }
    // Relies on an exclusive upper bound: three colours give indices 0 to 2.
    const int index = Engine::GlobalRandom::Range(0, static_cast<int>(targetColors.size()));
    _currentTargetColor = targetColors[static_cast<size_t>(index)];
}

void EnemyDamageIndicatorColorAnimator::IncreaseSaturation()
{
    // May pass 1, as the blend clamps it: with a step of 0.25 the fourth hit reaches the target
    // colour and a fifth changes nothing.
    _currentT += tPerHit;
    UpdateColor();
}

void EnemyDamageIndicatorColorAnimator::ResetColor()
{
    _currentT = 0.0f;
    UpdateColor();
}

glm::vec4 EnemyDamageIndicatorColorAnimator::BlendedColor() const
{
    return glm::mix(_defaultColor, _currentTargetColor, std::clamp(_currentT, 0.0f, 1.0f));
}

void EnemyDamageIndicatorColorAnimator::UpdateColor()
{
    _colorTween.Kill();
    if (tmp.Get() == nullptr)
    {
        return;
    }
    // Starting from the label's present colour avoids a jump when a hit interrupts an earlier
    // tween.
    _colorTween = Engine::Tween::To([this] { return tmp ? tmp->color : BlendedColor(); },
                                    [this](glm::vec4 color)
                                    {
                                        if (Engine::WorldText* label = tmp.Get())
                                        {
                                            label->color = color;
                                        }
                                    },
                                    BlendedColor(), tweeningDuration)
                      .SetOwner(DestroyCancellationToken());
}

} // namespace VFX::EnemyDamageIndicator
