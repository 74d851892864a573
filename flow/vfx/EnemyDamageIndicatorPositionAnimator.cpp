/*
 * Moves the object up by a local-space tween, using the lifetime stored by Initialize.
 */
#include "flow/vfx/EnemyDamageIndicatorPositionAnimator.h"

#include "engine/scene/Transform.h"

namespace VFX::EnemyDamageIndicator
{

void EnemyDamageIndicatorPositionAnimator::MoveVertically()
{
    _positionTween.Kill();
    glm::vec3 end = transform().localPosition();
    // An absolute local height, not an offset: from 0.2 to 0.6 it climbs 0.4.
    end.y = verticalDistanceDuringLifetime;
    _positionTween = Engine::Tween::MoveLocal(transform(), end, _lifetime);
}

void EnemyDamageIndicatorPositionAnimator::ResetPosition()
{
    _positionTween.Kill();
    transform().SetLocalPosition(glm::vec3(0.0f));
}

} // namespace VFX::EnemyDamageIndicator
