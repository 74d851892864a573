#include "harness/GameHarness.h"

#include "app/GameSystems.h"
#include "app/GameTypes.h"
#include "engine/async/TaskScheduler.h"
#include "engine/content/ContentScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "flow/FlowLevelLink.h"
#include "sdk/Services.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

namespace
{

// Scenes built in code take indices far above any content scene.
constexpr int kFirstCodeScene = 1000000;

} // namespace

GameHarness::GameHarness(GameHarnessOptions options)
    : _options(std::move(options)), _assets(_assetTypes, _options.contentRoot), _templates(_componentTypes, _assets),
      _conversion(_loop.world(), _templates), _nextCodeScene(kFirstCodeScene)
{
    // 1. Process-wide state from scratch, the data folder in the temporary folder.
    ResetProcessState();
    Engine::DataFolder::SetOverride(_dataFolder.Path());
    Engine::GlobalRandom::Seed(_options.randomSeed);
    Engine::Log::SetSink(
        [this](Engine::LogLevel level, std::string_view message)
        {
            if (level == Engine::LogLevel::Error)
            {
                _errors.emplace_back(message);
            }
        });

    // 2. Content: the game's types, then the test's own.
    if (_options.registerSettingsAssets)
    {
        RegisterGameAssets(_assetTypes);
    }
    if (_options.registerAssets)
    {
        _options.registerAssets(_assetTypes);
    }
    if (_options.registerComponents)
    {
        _options.registerComponents(_componentTypes);
    }
    Engine::TemplateLibrary::SetMain(&_templates);
    Engine::RegisterContentScenes(_templates);

    // 3. The world and the frame: the game's systems, the conversion target, the SDK tick and the input seam.
    if (_options.registerGameSystems)
    {
        RegisterGameSystems(world());
    }
    const std::string registrationErrors = world().Validate();
    EXPECT_TRUE(registrationErrors.empty()) << registrationErrors;
    Engine::ConversionWorld::SetDefault(&_conversion);
    SharedECS::LevelLink::Connect(&Managers::FlowLevelLink::Instance());
    _loop.AddHook(Engine::FrameHook::Input, [this](float) { DeliverPointerEvents(); });
    _loop.AddHook(Engine::FrameHook::Input, [](float unscaledSeconds) { Sdk::Services::Tick(unscaledSeconds); });
}

GameHarness::~GameHarness()
{
    // The scene's objects go first: their OnDestroy may still use the world, the SDKs and the save record.
    ResetProcessState();
    SharedECS::LevelLink::Connect(nullptr);
    Engine::ConversionWorld::SetDefault(nullptr);
    Engine::TemplateLibrary::SetMain(nullptr);
    Engine::DataFolder::ClearOverride();
    Engine::Log::SetSink(nullptr);
}

void GameHarness::ResetProcessState()
{
    Engine::TaskScheduler::Main().CancelAll();
    Engine::TweenManager::Main().KillAll();
    Engine::SceneManager::Reset();
    Engine::Time::Reset();
    SaveFile::ResetInstanceForTests();
}

Engine::Scene& GameHarness::LoadScene(int buildIndex)
{
    EXPECT_TRUE(Engine::SceneManager::IsRegistered(buildIndex))
        << "scene " << buildIndex << " is neither in " << (_options.contentRoot / "scenes").string()
        << " nor built in code";
    Engine::SceneManager::LoadScene(buildIndex);
    return Engine::SceneManager::activeScene();
}

Engine::Scene& GameHarness::BuildScene(std::function<void(Engine::Scene&)> builder)
{
    const int index = _nextCodeScene++;
    Engine::SceneManager::Register(index, "Test scene " + std::to_string(index), std::move(builder));
    return LoadScene(index);
}

void GameHarness::StepFrames(int count)
{
    for (int frame = 0; frame < count; ++frame)
    {
        StepFrame(_options.frameSeconds);
    }
}

void GameHarness::StepFrame(float unscaledSeconds)
{
    _loop.Step(unscaledSeconds);
}

void GameHarness::InjectPointerDown(glm::vec2 screenPosition, int pointerId)
{
    Inject({PointerEvent::Kind::Down, pointerId, screenPosition});
}

void GameHarness::InjectPointerMove(glm::vec2 screenPosition, int pointerId)
{
    Inject({PointerEvent::Kind::Move, pointerId, screenPosition});
}

void GameHarness::InjectPointerUp(glm::vec2 screenPosition, int pointerId)
{
    Inject({PointerEvent::Kind::Up, pointerId, screenPosition});
}

void GameHarness::Inject(PointerEvent event)
{
    if (!_pointerSink)
    {
        ADD_FAILURE() << "pointer input was injected, but nothing receives it yet: the input module plugs in "
                         "through GameHarness::SetPointerSink";
        return;
    }
    _pointerEvents.push_back(event);
}

void GameHarness::DeliverPointerEvents()
{
    while (!_pointerEvents.empty())
    {
        const PointerEvent event = _pointerEvents.front();
        _pointerEvents.pop_front();
        _pointerSink(event);
    }
}

int GameHarness::ErrorsContaining(std::string_view text) const
{
    int count = 0;
    for (const std::string& error : _errors)
    {
        count += error.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}
