#pragma once

#include <functional>
#include <vector>

namespace Engine
{

class World;

// Where outside work joins the frame.
enum class FrameHook
{
    // First, before time advances: input events, and the outside SDKs' per-frame tick (ads that end,
    // reward callbacks), so everything they cause is seen by this frame's behaviours and systems.
    Input,
    // Last, after LateUpdate: drawing the frame (when there is a window).
    Render,
};

// The whole frame, in one list. Step runs, in this order:
//  1. input (the Input hooks) and time: Time::BeginFrame with the real frame time, then the world takes
//     the scaled frame time (World::SetFrameDeltaTime(Time::deltaTime()));
//  2. the world's initialisation phase (begin-initialisation command buffers, initialisation group);
//  3. behaviours' FixedUpdate, once per fixed step due: the same number of steps the world's fixed-step
//     group runs in step 5, planned here from the same frame time (FixedStepSystemGroup::PlanSteps);
//  4. the update phase: behaviours' Update, then the tasks waiting in the update phase, then the tweens
//     (SceneManager::RunUpdate);
//  5. the world's simulation phase: fixed-step group, default group, transforms, late group, then the
//     end-of-simulation command buffers;
//  6. behaviours' LateUpdate;
//  7. render (the Render hooks).
// Time::fixedDeltaTime() follows the fixed-step group's step, so a behaviour's FixedUpdate and the
// fixed-step systems agree on the length of a step. The game, the tests and the benchmarks all run their
// frames through this one loop, owned with its world by the Engine::Runtime (Runtime.h). Main thread only.
class GameLoop
{
public:
    // Runs `world`, which must outlive the loop.
    explicit GameLoop(World& world);
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    World& world() const { return *_world; }

    // Adds work at a point of every frame; hooks of one point run in the order added. Each receives the
    // frame's real (unscaled) seconds.
    void AddHook(FrameHook point, std::function<void(float unscaledDeltaSeconds)> hook);

    // Runs one frame of `unscaledDeltaSeconds` real seconds (the steps above). A negative time counts as 0.
    void Step(float unscaledDeltaSeconds);

    // Fixed steps run in the latest frame (behaviours and fixed-step systems alike).
    int FixedStepsLastFrame() const { return _fixedStepsLastFrame; }

    // The app lost or regained focus: behaviours' OnApplicationFocus.
    void SendFocusChanged(bool hasFocus);
    // The app is quitting: behaviours' OnApplicationQuit.
    void SendQuit();

private:
    using Hook = std::function<void(float)>;

    static void RunHooks(const std::vector<Hook>& hooks, float unscaledDeltaSeconds);

    World* _world;
    std::vector<Hook> _inputHooks;
    std::vector<Hook> _renderHooks;
    int _fixedStepsLastFrame = 0;
};

} // namespace Engine
