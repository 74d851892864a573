#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace VFX::EnemyDamageIndicator
{

// Keeps a damage number over its character as the character moves sideways: while following, the number's
// x and z close in on the target's every frame; its height is left to the rise animation.
class EnemyDamageIndicatorTargetFollower : public Engine::Behaviour
{
public:
    float followingLerpT = 10.0f; // share of the gap closed per second (at most all of it in one frame)

    OUTPOST_FIELDS(EnemyDamageIndicatorTargetFollower, OUTPOST_FIELD(followingLerpT, Engine::AtLeast(0)));

    void Initialize(Engine::Transform& target) { _targetTransform = Engine::Ref<Engine::Transform>(target); }
    void StartFollowingTarget() { _canFollowTarget = true; }
    void StopFollowingTarget() { _canFollowTarget = false; }
    bool isFollowing() const { return _canFollowTarget; }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Transform> _targetTransform;
    bool _canFollowTarget = false;
};

} // namespace VFX::EnemyDamageIndicator
