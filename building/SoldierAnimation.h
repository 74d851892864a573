#pragma once

#include "building/UnitAnimation.h"

// A soldier's clips: idle, walking or shooting as the soldier systems decide, and the death clip once.
class SoldierAnimation final : public UnitAnimation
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

    // Cross-fades to the clip of `state`, only when it differs from the state shown.
    void SetState(AnimationState state);
    AnimationState state() const { return static_cast<AnimationState>(shownState()); }

private:
    std::string _idle;
    std::string _moving;
    std::string _shooting;
};
