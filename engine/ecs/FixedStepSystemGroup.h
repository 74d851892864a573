#pragma once

#include "engine/ecs/SystemGroup.h"

namespace Engine
{

// A group on its own clock: each frame it adds the frame time to an accumulator and runs its systems
// once per whole step due (0..n times). While it runs, World::Time() reads the fixed clock, whose
// delta is the step. After a long frame (a hitch, a breakpoint) at most MaxStepsPerFrame steps run and
// the rest are dropped, so the game slows down for a moment instead of spiralling into ever longer
// frames; the fixed clock then falls behind the world's clock by the dropped steps.
class FixedStepSystemGroup final : public SystemGroup
{
public:
    static constexpr float kDefaultTimestep = 1.0f / 50.0f;
    static constexpr int kDefaultMaxStepsPerFrame = 8;

    FixedStepSystemGroup(World& world, std::string name);

    // Seconds of one step. A value that is not > 0 is refused with a logged error.
    void SetTimestep(float seconds);
    float Timestep() const { return _timestep; }

    // The cap on steps per frame. A value below 1 is refused with a logged error.
    void SetMaxStepsPerFrame(int steps);
    int MaxStepsPerFrame() const { return _maxStepsPerFrame; }

    // Steps run in the latest frame.
    int StepsLastFrame() const { return _stepsLastFrame; }
    // Seconds of fixed time run so far (the fixed clock).
    double ElapsedTime() const { return _elapsed; }

    // Takes `frameDeltaSeconds` into the fixed clock now and returns the steps the next Update will run,
    // so the frame loop can run the behaviours' FixedUpdate exactly as many times before the group runs.
    // Pass the world's frame delta (World::Time().DeltaTime after UpdateInitialization). The next Update
    // runs the planned steps instead of taking the frame delta itself. Planning twice before an Update is a
    // programmer error (asserts).
    int PlanSteps(float frameDeltaSeconds);

    // Runs the planned steps, or, when none were planned this frame, the steps due after the world's
    // current frame delta.
    void Update() override;

private:
    // Takes the frame delta into the accumulator and returns the steps to run now.
    int TakeStepsDue(float frameDeltaSeconds);

    float _timestep = kDefaultTimestep;
    int _maxStepsPerFrame = kDefaultMaxStepsPerFrame;
    double _accumulator = 0.0;
    double _elapsed = 0.0;
    int _stepsLastFrame = 0;
    int _plannedSteps = -1; // -1: nothing planned for the coming Update
};

} // namespace Engine
