/*
 * Builds a whole headless application for one test and drives it frame by frame. The constructor
 * turns the test's options into application options, checks the registrations and hooks pointer
 * delivery into the frame's input point. After that a test loads or builds a scene, injects
 * pointer events and steps frames; injected events wait in a queue until the next step hands them
 * to the sink. Error lines logged along the way collect in one list that tests can search.
 */
#include "harness/GameHarness.h"

#include "engine/content/ContentScenes.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace
{

// Scenes built in code take indices far above any content scene.
constexpr int kFirstCodeScene = 1000000;

} // namespace

// MakeApplicationOptions runs while the members are still being initialised, so it may use only
// those declared before _app: the options, the data folder, the error list and the fakes. The
// queue, the sink and the scene counter do not exist yet at that point.
GameHarness::GameHarness(GameHarnessOptions options)
    : _options(std::move(options)), _app(MakeApplicationOptions()), _nextCodeScene(kFirstCodeScene)
{
    const std::string registrationErrors = world().Validate();
    EXPECT_TRUE(registrationErrors.empty()) << registrationErrors;
    Engine::RegisterContentScenes(templates());
    // After the SDKs' tick the application put first, still before time and the frame's input edges.
    loop().AddHook(Engine::FrameHook::Input, [this](float) { DeliverPointerEvents(); });
}

// The application tears the game down (see Application); the fakes, the error list and the temporary folder
// go after it.
GameHarness::~GameHarness() = default;

ApplicationOptions GameHarness::MakeApplicationOptions()
{
    ApplicationOptions app;
    app.contentRoot = _options.contentRoot;
    app.randomSeed = _options.randomSeed;
    app.dataFolder = _dataFolder.Path();
    app.sdk = _sdk.Set();
    app.registerGameSystems = _options.registerGameSystems;
    app.registerGameAssets = _options.registerSettingsAssets;
    // A test names the behaviour and authoring types its scenes use (registerComponents).
    app.registerGameTypes = false;
    app.registerAssets = _options.registerAssets;
    app.registerComponents = _options.registerComponents;
    // The sink keeps a pointer to this harness, which therefore must stay at one address. The
    // message is only a view, so its text is copied into _errors.
    app.logSink = [this](Engine::LogLevel level, std::string_view message)
    {
        if (level == Engine::LogLevel::Error)
        {
            _errors.emplace_back(message);
        }
    };
    return app;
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
    // Each call takes a fresh index, 1000000 first and then 1000001, so scenes built by one
    // harness never replace each other.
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
    _app.Step(unscaledSeconds);
}

void GameHarness::SendPointersToEngineInput()
{
    SetPointerSink(
        [](const PointerEvent& event)
        {
            switch (event.kind)
            {
            case PointerEvent::Kind::Down:
                Engine::Input::InjectPointerDown(event.pointerId, event.screenPosition);
                break;
            case PointerEvent::Kind::Move:
                Engine::Input::InjectPointerMove(event.pointerId, event.screenPosition);
                break;
            case PointerEvent::Kind::Up:
                Engine::Input::InjectPointerUp(event.pointerId, event.screenPosition);
                break;
            }
        });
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
    // The failure does not end the test, and the event is dropped. Events enter the queue only
    // while a sink is set, because calling an empty std::function would throw.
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
    // Empties the queue in injection order, so a down and an up injected before one step both
    // arrive in that frame. Each event is copied and popped before the call, so a sink may inject
    // more, and those are delivered in the same loop.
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
        // Counts matching lines, not occurrences: a line holding the text twice adds 1. An empty
        // text matches every line.
        count += error.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}
