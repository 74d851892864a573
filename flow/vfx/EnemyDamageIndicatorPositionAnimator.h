#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace VFX::EnemyDamageIndicator
{

// The rise of a damage number: its object (a child of the indicator's root) climbs to
// `verticalDistanceDuringLifetime` over the indicator's lifetime.
class EnemyDamageIndicatorPositionAnimator : public Engine::Behaviour
{
public:
    float verticalDistanceDuringLifetime = 0.6f;

    OUTPOST_FIELDS(EnemyDamageIndicatorPositionAnimator, OUTPOST_FIELD(verticalDistanceDuringLifetime));

    void Initialize(float lifetime) { _lifetime = lifetime; }
    // Starts the rise from wherever the object stands now.
    void MoveVertically();
    // Stops the rise and puts the object back on the indicator's root.
    void ResetPosition();

protected:
    void OnDestroy() override { _positionTween.Kill(); }

private:
    float _lifetime = 0.0f;
    Engine::Tween _positionTween;
};

} // namespace VFX::EnemyDamageIndicator
