/*
 * Turns variable frame times into a whole number of equal steps and runs the group's systems once
 * per step. Time enters the accumulator once per frame, through PlanSteps or, without a plan,
 * through Update. Update then swaps the world's clock for the fixed one while the systems run and
 * puts the frame's clock back afterwards.
 */
#include "engine/ecs/FixedStepSystemGroup.h"

#include "engine/core/Log.h"
#include "engine/ecs/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

namespace Engine
{

namespace
{

// Frame times are floats: 0.01f + 0.01f must make one whole 0.02f step although the sums round.
constexpr double kStepTolerance = 1e-4;

} // namespace

FixedStepSystemGroup::FixedStepSystemGroup(World& world, std::string name) : SystemGroup(world, std::move(name)) {}

void FixedStepSystemGroup::SetTimestep(float seconds)
{
    // The negated comparison also refuses NaN, which a plain `seconds <= 0.0f` would let through.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
    {
        Log::Error(Format("{0}: the fixed step must be > 0 seconds, got {1}; keeping {2}",
                          {Name(), std::to_string(seconds), std::to_string(_timestep)}));
        return;
    }
    _timestep = seconds;
}

void FixedStepSystemGroup::SetMaxStepsPerFrame(int steps)
{
    if (steps < 1)
    {
        Log::Error(Format("{0}: the cap on steps per frame must be >= 1, got {1}; keeping {2}",
                          {Name(), std::to_string(steps), std::to_string(_maxStepsPerFrame)}));
        return;
    }
    _maxStepsPerFrame = steps;
}

int FixedStepSystemGroup::TakeStepsDue(float frameDeltaSeconds)
{
    const double step = _timestep;
    _accumulator += frameDeltaSeconds;
    // With a 0.02 step and 0.05 accumulated, due is 2 and 0.01 carries over. The tolerance can
    // round up to a step not quite reached, hence the clamp at zero below.
    const double due = std::floor((_accumulator + step * kStepTolerance) / step);
    // Every due step leaves the accumulator, also those beyond the cap: they are dropped, not owed.
    _accumulator = std::max(0.0, _accumulator - due * step);
    // At a 0.02 step and a cap of 8, 0.5 seconds makes 25 steps due and returns 8. Capping before
    // the cast keeps a huge quotient within int range.
    return int(std::min(due, double(_maxStepsPerFrame)));
}

int FixedStepSystemGroup::PlanSteps(float frameDeltaSeconds)
{
    assert(_plannedSteps < 0 && "FixedStepSystemGroup::PlanSteps called twice before the group ran");
    _plannedSteps = TakeStepsDue(frameDeltaSeconds);
    return _plannedSteps;
}

void FixedStepSystemGroup::Update()
{
    World& world = GetWorld();
    // A plan of 0 steps is still a plan; taking the delta again here would count the frame twice.
    _stepsLastFrame = _plannedSteps >= 0 ? _plannedSteps : TakeStepsDue(world.Time().DeltaTime);
    _plannedSteps = -1;
    // Copied by value, because SetTime replaces the world's clock in the loop.
    const WorldTime frameTime = world.Time();
    for (int i = 0; i < _stepsLastFrame; ++i)
    {
        // Advances first, so the very first step reads an elapsed time of one step, not 0.
        _elapsed += _timestep;
        world.SetTime({_elapsed, _timestep});
        UpdateSystems();
    }
    world.SetTime(frameTime);
}

} // namespace Engine
