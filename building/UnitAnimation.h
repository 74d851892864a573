#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseAnimation.h"

#include <cstdint>
#include <string>

// The clips of a hired unit (a soldier, an engineer): one clip per state as the unit's systems decide, and the
// death clip once. It sits on the unit's model, a child of the unit's root; the root goes 4 s (scaled) after
// the death. The unit's systems drive the clips, so the bridge's calls change nothing.
class UnitAnimation : public BaseAnimation
{
public:
    void SetMovementData(glm::vec3 /*moveDir*/, glm::vec3 /*lookDir*/) override {}
    void SetAttacking(bool /*isAttacking*/) override {}
    // The agent stops for good, the die clip plays and the unit's root goes after the delay. Once only.
    void Death() override;

protected:
    // Cross-fades to `clip`, only when `state` differs from the state shown.
    void ShowState(int32_t state, const std::string& clip);
    int32_t shownState() const { return _shownState; }

    // Destroys the parent object (the unit's root) after the delay; ends quietly if this object goes first.
    Engine::Task<> DestroyAfterDelay() override;

    Engine::Ref<Engine::NavMeshAgent> _agent;
    Engine::Ref<Engine::AnimationPlayer> _animation;
    std::string _die;

private:
    int32_t _shownState = 0;
};
