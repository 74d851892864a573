#pragma once

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseAnimation.h"

// The ally's animator: its bool parameters "run" and "attack", set by her movement system.
class AllyGirlAnimation final : public BaseAnimation
{
public:
    OUTPOST_FIELDS(AllyGirlAnimation, OUTPOST_FIELD(_agent), OUTPOST_FIELD(_animator, Engine::NotNull()));

    // She walks by her agent; the clips do not follow the movement.
    void SetMovementData(glm::vec3 /*moveDir*/, glm::vec3 /*lookDir*/) override {}
    // Sets "attack".
    void SetAttacking(bool isAttacking) override;
    // Sets "run".
    void SetRun(bool isRunning);

private:
    Engine::Ref<Engine::NavMeshAgent> _agent;
    Engine::Ref<Engine::Animator> _animator;
    // The parameters, resolved once.
    const int _run = Engine::Animator::StringToHash("run");
    const int _attack = Engine::Animator::StringToHash("attack");
};
