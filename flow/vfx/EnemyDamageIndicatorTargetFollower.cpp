#include "flow/vfx/EnemyDamageIndicatorTargetFollower.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace VFX::EnemyDamageIndicator
{

void EnemyDamageIndicatorTargetFollower::Update()
{
    if (!_canFollowTarget)
    {
        return;
    }
    const Engine::Transform* target = _targetTransform.Get();
    if (target == nullptr)
    {
        // The character is gone: the number stays where it is and still plays out.
        _canFollowTarget = false;
        return;
    }
    const float share = std::min(1.0f, followingLerpT * Engine::Time::deltaTime());
    glm::vec3 position = transform().position();
    const glm::vec3 goal = target->position();
    position.x += (goal.x - position.x) * share;
    position.z += (goal.z - position.z) * share;
    transform().SetPosition(position);
}

} // namespace VFX::EnemyDamageIndicator
