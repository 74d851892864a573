#include "engine/app/Runtime.h"

#include "engine/async/TaskScheduler.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"

#include <cassert>
#include <chrono>

namespace Engine
{

namespace
{

Runtime* gCurrent = nullptr;

// Both halves of the clock's count, so runs a few seconds apart get unrelated seeds.
uint32_t ClockSeed()
{
    const auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

void EndTasksAndTweens()
{
    TaskScheduler::Main().CancelAll();
    TweenManager::Main().KillAll();
}

} // namespace

Runtime::Runtime(RuntimeOptions options)
    : _options(std::move(options)), _assets(_assetTypes, _options.contentRoot), _templates(_componentTypes, _assets),
      _loop(_world), _conversion(_world, _templates)
{
    assert(gCurrent == nullptr && "only one Engine::Runtime lives at a time");
    gCurrent = this;

    // 1. From scratch, whatever ran before (an older test fixture, a runtime that went).
    ResetEngineState();

    // 2. The options.
    if (!_options.dataFolder.empty())
    {
        DataFolder::SetOverride(_options.dataFolder);
    }
    if (_options.logSink)
    {
        Log::SetSink(_options.logSink);
    }
    _randomSeed = _options.randomSeed.value_or(ClockSeed());
    GlobalRandom::Seed(_randomSeed);

    // 3. The static entry points reach this runtime's content and world.
    TemplateLibrary::SetMain(&_templates);
    ConversionWorld::SetDefault(&_conversion);
}

Runtime::~Runtime()
{
    // 1. The scene objects, while everything their OnDestroy may use is still there.
    DestroyScenes();

    // 2. (The owner's services went between DestroyScenes and here.)

    // 3. The static entry points and services.
    ConversionWorld::SetDefault(nullptr);
    TemplateLibrary::SetMain(nullptr);
    Time::Reset();
    Input::Reset();
    Log::SetFile({});
    if (_options.logSink)
    {
        Log::SetSink(nullptr);
    }
    if (!_options.dataFolder.empty())
    {
        DataFolder::ClearOverride();
    }
    gCurrent = nullptr;

    // 4. The members, in reverse order of declaration.
}

Runtime* Runtime::Current()
{
    return gCurrent;
}

void Runtime::DestroyScenes()
{
    if (_scenesDestroyed)
    {
        return;
    }
    _scenesDestroyed = true;
    // Nothing resumes or animates into objects that are going.
    EndTasksAndTweens();
    SceneManager::Reset();
    // What the objects' OnDisable and OnDestroy started ends with them.
    EndTasksAndTweens();
}

void Runtime::ResetEngineState()
{
    EndTasksAndTweens();
    SceneManager::Reset();
    EndTasksAndTweens();
    Time::Reset();
    Input::Reset();
}

} // namespace Engine
