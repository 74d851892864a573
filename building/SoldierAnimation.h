#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseAnimation.h"

#include <string>

// A soldier's clips: idle, walking or shooting as the soldier systems decide, and the death clip once. It sits
// on the soldier's model, a child of the soldier's root; the root goes 4 s (scaled) after the death.
class SoldierAnimation final : public BaseAnimation
{
public:
    enum class AnimationState : int32_t
    {
        idle = 0,
        moving = 1,
        shooting = 2,
    };

    OUTPOST_FIELDS(SoldierAnimation, OUTPOST_FIELD(_agent), OUTPOST_FIELD(_animation, Engine::NotNull()),
                   OUTPOST_FIELD(_idle, Engine::NonEmpty()), OUTPOST_FIELD(_moving, Engine::NonEmpty()),
                   OUTPOST_FIELD(_shooting, Engine::NonEmpty()), OUTPOST_FIELD(_die, Engine::NonEmpty()));

    // The soldier systems drive the clips; the bridge's calls change nothing.
    void SetMovementData(glm::vec3 /*moveDir*/, glm::vec3 /*lookDir*/) override {}
    void SetAttacking(bool /*isAttacking*/) override {}
    // The agent stops for good, the die clip plays and the soldier's root goes after the delay. Once only.
    void Death() override;

    // Cross-fades to the clip of `state`, only when it differs from the state shown.
    void SetState(AnimationState state);
    AnimationState state() const { return _state; }

protected:
    // Destroys the parent object (the soldier's root) after the delay; ends quietly if this object goes first.
    Engine::Task<> DestroyAfterDelay() override;

private:
    Engine::Ref<Engine::NavMeshAgent> _agent;
    Engine::Ref<Engine::AnimationPlayer> _animation;
    std::string _idle;
    std::string _moving;
    std::string _shooting;
    std::string _die;
    AnimationState _state = AnimationState::idle;
};
