#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseAnimation.h"

#include <string>

// An engineer's clips: idle, running or building as its systems decide, and the death clip once. It sits on
// the engineer's model, a child of the engineer's root; the root goes 4 s (scaled) after the death.
class EngineerAnimation final : public BaseAnimation
{
public:
    enum class EngineerAnimationState : int32_t
    {
        idle = 0,
        moving = 1,
        building = 2,
    };

    OUTPOST_FIELDS(EngineerAnimation, OUTPOST_FIELD(_agent), OUTPOST_FIELD(_animation, Engine::NotNull()),
                   OUTPOST_FIELD(_run, Engine::NonEmpty()), OUTPOST_FIELD(_build, Engine::NonEmpty()),
                   OUTPOST_FIELD(_die, Engine::NonEmpty()), OUTPOST_FIELD(_idle, Engine::NonEmpty()));

    void SetMovementData(glm::vec3 /*moveDir*/, glm::vec3 /*lookDir*/) override {}
    void SetAttacking(bool /*isAttacking*/) override {}
    // The agent stops for good, the die clip plays and the engineer's root goes after the delay. Once only.
    void Death() override;

    // Cross-fades to the clip of `state`, only when it differs from the state shown.
    void SetState(EngineerAnimationState state);
    EngineerAnimationState state() const { return _state; }

protected:
    Engine::Task<> DestroyAfterDelay() override;

private:
    Engine::Ref<Engine::NavMeshAgent> _agent;
    Engine::Ref<Engine::AnimationPlayer> _animation;
    std::string _run;
    std::string _build;
    std::string _die;
    std::string _idle;
    EngineerAnimationState _state = EngineerAnimationState::idle;
};
