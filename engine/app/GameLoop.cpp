#include "engine/app/GameLoop.h"

#include "engine/input/Input.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"
#include "engine/ecs/World.h"
#include "engine/scene/SceneManager.h"

namespace Engine
{

GameLoop::GameLoop(World& world) : _world(&world) {}

void GameLoop::AddHook(FrameHook point, std::function<void(float)> hook)
{
    (point == FrameHook::Input ? _inputHooks : _renderHooks).push_back(std::move(hook));
}

void GameLoop::Step(float unscaledDeltaSeconds)
{
    World& world = *_world;
    unscaledDeltaSeconds = unscaledDeltaSeconds > 0.0f ? unscaledDeltaSeconds : 0.0f;

    // 1. Input, then time: the scaled frame time drives both the behaviours and the world. The input
    //    hooks (the window's event pump, or a test) feed events that this frame's edges are made of.
    RunHooks(_inputHooks, unscaledDeltaSeconds);
    Input::BeginFrame();
    Time::SetFixedDeltaTime(world.FixedStepGroup().Timestep());
    Time::BeginFrame(unscaledDeltaSeconds);
    world.SetFrameDeltaTime(Time::deltaTime());

    // 2. Initialisation: last frame's recorded spawns land before anyone looks.
    world.UpdateInitialization();

    // 3. FixedUpdate once per fixed step due. Planned from the world's own frame time, so the fixed-step
    //    group runs exactly as many steps in phase 5.
    _fixedStepsLastFrame = world.FixedStepGroup().PlanSteps(world.Time().DeltaTime);
    for (int step = 0; step < _fixedStepsLastFrame; ++step)
    {
        FrameProfile::Scope measured(FramePart::Behaviours);
        SceneManager::RunFixedUpdate();
    }

    // 4. Update, then the tasks waiting in the update phase, then the tweens.
    {
        FrameProfile::Scope measured(FramePart::Behaviours);
        SceneManager::RunUpdate();
    }

    // 5. The entity simulation: it sees what the behaviours wrote this frame.
    world.UpdateSimulation();

    // 6. LateUpdate: behaviours read this frame's simulation (cameras, bars, bridges back to the scene).
    {
        FrameProfile::Scope measured(FramePart::Behaviours);
        SceneManager::RunLateUpdate();
    }

    // 7. Render.
    RunHooks(_renderHooks, unscaledDeltaSeconds);
}

void GameLoop::SendFocusChanged(bool hasFocus)
{
    SceneManager::SendFocusChanged(hasFocus);
}

void GameLoop::SendQuit()
{
    SceneManager::SendQuit();
}

void GameLoop::RunHooks(const std::vector<Hook>& hooks, float unscaledDeltaSeconds)
{
    for (const Hook& hook : hooks)
    {
        hook(unscaledDeltaSeconds);
    }
}

} // namespace Engine
