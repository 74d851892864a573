#pragma once

#include "app/Application.h"
#include "engine/io/TemporaryFolder.h"
#include "engine/scene/Scene.h"
#include "sdk/fakes/RecordingServices.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One pointer event for the harness to deliver at the input point of a frame.
struct PointerEvent
{
    enum class Kind
    {
        Down,
        Move,
        Up,
    };
    Kind kind;
    int pointerId;
    glm::vec2 screenPosition; // window pixels
};

// How a GameHarness is set up.
struct GameHarnessOptions
{
    // The content folder templates, scenes and assets are read from (test content lives next to its tests).
    std::filesystem::path contentRoot = OUTPOST_CONTENT_DIR;
    // The game's systems in their groups (app/GameSystems.cpp); off for engine-only tests.
    bool registerGameSystems = true;
    // The game's settings-asset types (RegisterGameAssets); off for tests with asset types of their own.
    bool registerSettingsAssets = true;
    // Extra registrations: a test's own asset types and behaviour / authoring types.
    std::function<void(Engine::AssetTypeRegistry&)> registerAssets;
    std::function<void(Engine::ComponentTypeRegistry&)> registerComponents;
    // Seconds of one StepFrames frame.
    float frameSeconds = 1.0f / 60.0f;
    // The engine's global random numbers start from this, so a run repeats exactly.
    uint32_t randomSeed = 1;
};

// A headless game for one test, built on the game's own Application (which owns every piece of process-wide
// state and starts and ends it fresh, so one test cannot leak into the next): the application on the chosen
// content root with a temporary data folder, the recording SDK fakes, the chosen registrations and the
// options' random seed, and the content scenes registered. The harness adds what only tests need: frames
// of a fixed time, scenes built in code, queued pointer input, and the error lines logged while it lives
// (errors()). It does not call Application::Start: a test loads the scene it wants, and content with
// deliberate errors still builds a harness.
//
// Make one per test, on the stack or as a fixture member; never two at once (the application asserts it).
class GameHarness
{
public:
    explicit GameHarness(GameHarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Engine::World& world() { return _app.world(); }
    Engine::EntityManager& entities() { return world().Entities(); }
    Engine::GameLoop& loop() { return _app.loop(); }
    Engine::AssetDatabase& assets() { return _app.runtime().assets(); }
    Engine::TemplateLibrary& templates() { return _app.runtime().templates(); }
    Engine::ConversionWorld& conversion() { return _app.runtime().conversion(); }
    // The recording fakes that stand in for every outside SDK.
    Sdk::RecordingServices& sdk() { return _sdk; }
    // The data folder (saves, analytics logs) of this test.
    const std::filesystem::path& dataFolder() const { return _dataFolder.Path(); }

    // ---- scenes ----
    // Loads scene `buildIndex`: content/scenes/<N>.json of the content root, or a scene built in code.
    Engine::Scene& LoadScene(int buildIndex);
    // Registers `builder` as a scene of its own and loads it (its objects wake together when it returns).
    Engine::Scene& BuildScene(std::function<void(Engine::Scene&)> builder);

    // ---- frames ----
    // Runs `count` frames of the options' frame time.
    void StepFrames(int count);
    // Runs one frame of `unscaledSeconds`.
    void StepFrame(float unscaledSeconds);

    // ---- input ----
    // Pointer input is queued and handed, at the input point of the next frame, to the sink set here. The
    // engine's input module plugs in through this seam; until a sink is set, injecting fails the test.
    void SetPointerSink(std::function<void(const PointerEvent&)> sink) { _pointerSink = std::move(sink); }
    // Sets the sink that hands each event to the engine's input as a finger, as the window does.
    void SendPointersToEngineInput();
    void InjectPointerDown(glm::vec2 screenPosition, int pointerId = 0);
    void InjectPointerMove(glm::vec2 screenPosition, int pointerId = 0);
    void InjectPointerUp(glm::vec2 screenPosition, int pointerId = 0);

    // ---- log ----
    const std::vector<std::string>& errors() const { return _errors; }
    // The errors logged so far that contain `text`.
    int ErrorsContaining(std::string_view text) const;

private:
    ApplicationOptions MakeApplicationOptions();
    void Inject(PointerEvent event);
    void DeliverPointerEvents();

    GameHarnessOptions _options;
    // Declared before the application, so they outlive it: it installs the fakes and logs into _errors.
    TemporaryFolder _dataFolder;
    std::vector<std::string> _errors;
    Sdk::RecordingServices _sdk;
    Application _app;
    std::deque<PointerEvent> _pointerEvents;
    std::function<void(const PointerEvent&)> _pointerSink;
    int _nextCodeScene;
};
