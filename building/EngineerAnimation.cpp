/*
 * Picks the clip for an engineer's state and passes both to ShowState; a state other than moving
 * or building gets idle.
 */
#include "building/EngineerAnimation.h"

void EngineerAnimation::SetState(EngineerAnimationState state)
{
    const std::string& clip = state == EngineerAnimationState::moving     ? _run
                              : state == EngineerAnimationState::building ? _build
                                                                          : _idle;
    ShowState(static_cast<int32_t>(state), clip);
}
