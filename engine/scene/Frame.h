#pragma once

#include <functional>

namespace Engine
{

// The entity-world work a frame interleaves with the behaviours. Either may be empty.
struct FrameHooks
{
    std::function<void()> initialisationGroup; // step 2
    std::function<void()> simulationGroup;     // step 5: fixed-step, default and late groups, end buffer
};

// One frame without rendering, in the engine's frame order, for tests and headless runs:
//  1. time (Time::BeginFrame with the given real seconds),
//  2. the initialisation hook,
//  3. behaviours' FixedUpdate, `fixedSteps` times,
//  4. the update phase: behaviours' Update, waiting tasks, tweens (SceneManager::RunUpdate),
//  5. the simulation hook,
//  6. behaviours' LateUpdate.
class Frame
{
public:
    static void Step(float unscaledDeltaSeconds, int fixedSteps = 0, const FrameHooks& hooks = {});
};

} // namespace Engine
