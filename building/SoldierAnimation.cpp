/*
 * Picks the clip for a state and passes both to ShowState; a state neither moving nor shooting
 * gets the idle clip.
 */
#include "building/SoldierAnimation.h"

void SoldierAnimation::SetState(AnimationState state)
{
    const std::string& clip = state == AnimationState::moving     ? _moving
                              : state == AnimationState::shooting ? _shooting
                                                                  : _idle;
    ShowState(static_cast<int32_t>(state), clip);
}
