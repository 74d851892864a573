#include "app/Application.h"

#include "app/GameSystems.h"
#include "app/GameTypes.h"
#include "engine/async/TaskScheduler.h"
#include "engine/content/ContentScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "flow/FlowLevelLink.h"
#include "sdk/Services.h"
#include "simulation/state/SettingsAssets.h"

#include <cassert>
#include <chrono>
#include <cstdint>

namespace
{

// Both halves of the clock's count, so runs a few seconds apart get unrelated seeds.
uint32_t ClockSeed()
{
    const auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

} // namespace

Application::Application(ApplicationOptions options)
    : _options(std::move(options)), _assets(_assetTypes, _options.contentRoot), _templates(_componentTypes, _assets),
      _loop(_world), _conversion(_world, _templates)
{
    RegisterGameSystems(_world);
    RegisterGameAssets(_assetTypes);
    RegisterGameTypes(_componentTypes);
    // The combat simulation reaches the level flow above it only through this link.
    SharedECS::LevelLink::Connect(&Managers::FlowLevelLink::Instance());
    // First in every frame: advertisements that end and reward callbacks are seen by this frame's game code.
    _loop.AddHook(Engine::FrameHook::Input, [](float unscaledSeconds) { Sdk::Services::Tick(unscaledSeconds); });
}

Application::~Application()
{
    Engine::TaskScheduler::Main().CancelAll();
    Engine::TweenManager::Main().KillAll();
    Engine::SceneManager::Reset();
    SharedECS::LevelLink::Connect(nullptr);
    Engine::ConversionWorld::SetDefault(nullptr);
    Engine::TemplateLibrary::SetMain(nullptr);
    Engine::Log::SetFile({});
}

std::string Application::Start()
{
    assert(!_started && "the application starts once");
    _started = true;

    // 1. The log file first, so everything below reaches it.
    Engine::Log::SetFile(Engine::DataFolder::Get() / kLogFileName);

    // 2. A new game every run unless a seed is given; the seed is logged so a run can be repeated.
    const uint32_t seed = _options.randomSeed.value_or(ClockSeed());
    Engine::GlobalRandom::Seed(seed);
    Engine::Log::Info(Engine::Format("Random seed {0}", {std::to_string(seed)}));

    // 3. The systems in their groups: a mistake in the one registration list is a programmer error.
    if (const std::string problems = _world.Validate(); !problems.empty())
    {
        return Refuse("the game's systems are not registered correctly", {problems});
    }

    // 4. Every content file, so a broken file stops the game here rather than in the middle of a level.
    if (const std::vector<std::string> errors = ValidateContent(); !errors.empty())
    {
        return Refuse(Engine::Format("the content in {0} has {1} error(s)",
                                     {_options.contentRoot.string(), std::to_string(errors.size())}),
                      errors);
    }

    // 5. The defaults that content and conversion use, and the scenes by index.
    Engine::TemplateLibrary::SetMain(&_templates);
    Engine::ConversionWorld::SetDefault(&_conversion);
    Engine::RegisterContentScenes(_templates);
    if (!Engine::SceneManager::IsRegistered(_options.firstScene))
    {
        return Refuse(Engine::Format("there is no scene {0} ({1})",
                                     {std::to_string(_options.firstScene),
                                      Engine::TemplateLibrary::SceneFileName(_options.firstScene)}),
                      {});
    }

    // 6. The first scene: the loader, which goes on into the game scene by itself.
    Engine::SceneManager::LoadScene(_options.firstScene);
    return {};
}

std::vector<std::string> Application::ValidateContent()
{
    Engine::ContentCheck assets = _assets.LoadAll();
    Engine::ContentCheck templates = _templates.LoadAll();
    std::vector<std::string> errors = std::move(assets.errors);
    errors.insert(errors.end(), templates.errors.begin(), templates.errors.end());
    return errors;
}

std::string Application::Refuse(const std::string& reason, const std::vector<std::string>& details) const
{
    // The details have been logged where they were found; the log gets the verdict, the caller everything.
    Engine::Log::Error("Outpost does not start: " + reason);
    std::string message = "Outpost does not start: " + reason;
    for (const std::string& detail : details)
    {
        message += "\n  " + detail;
    }
    return message;
}
