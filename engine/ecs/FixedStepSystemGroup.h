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

    // Runs the steps due after the world's current frame delta.
    void Update() override;

private:
    // Takes the frame delta into the accumulator and returns the steps to run now.
    int TakeStepsDue(float frameDeltaSeconds);

    float _timestep = kDefaultTimestep;
    int _maxStepsPerFrame = kDefaultMaxStepsPerFrame;
    double _accumulator = 0.0;
    double _elapsed = 0.0;
    int _stepsLastFrame = 0;
};

} // namespace Engine
