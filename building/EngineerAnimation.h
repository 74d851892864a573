#pragma once

#include "building/UnitAnimation.h"

// An engineer's clips: idle, running or building as its systems decide, and the death clip once.
class EngineerAnimation final : public UnitAnimation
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

    // Cross-fades to the clip of `state`, only when it differs from the state shown.
    void SetState(EngineerAnimationState state);
    EngineerAnimationState state() const { return static_cast<EngineerAnimationState>(shownState()); }

private:
    std::string _run;
    std::string _build;
    std::string _idle;
};
