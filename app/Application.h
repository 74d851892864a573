#pragma once

#include "engine/app/Runtime.h"
#include "sdk/Services.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ApplicationOptions
{
    // Where templates, scenes and assets are read from.
    std::filesystem::path contentRoot = OUTPOST_CONTENT_DIR;
    // The scene opened after start-up: the loader, or another one directly (test scenes).
    int firstScene = 0;
    // The seed of the engine's random numbers; none seeds from the clock, so every run is a new game.
    // Tests and benchmarks set it, so a run with scripted input repeats exactly.
    std::optional<uint32_t> randomSeed;

    // ---- what the tests and benchmarks change; the game runs with the defaults ----
    // The data folder (saves, the log file) while the application lives; empty: the platform's own, or an
    // override the caller keeps.
    std::filesystem::path dataFolder{};
    // The outside SDKs the game talks to; a null member is the desktop stand-in (tests pass their fakes,
    // which they keep alive longer than the application).
    Sdk::ServiceSet sdk{};
    // The game's own registrations: every system in its group (RegisterGameSystems), the settings-asset types
    // (RegisterGameAssets) and the behaviour and authoring types (RegisterGameTypes). Tests of one part leave
    // some out and register their own below.
    bool registerGameSystems = true;
    bool registerGameAssets = true;
    bool registerGameTypes = true;
    std::function<void(Engine::AssetTypeRegistry&)> registerAssets{};
    std::function<void(Engine::ComponentTypeRegistry&)> registerComponents{};
    // Sees every log line while the application lives (tests collect the errors).
    Engine::Log::Sink logSink{};
};

// The game put together, once: the engine's runtime (world, frame loop, content, scenes and the engine's
// process-wide services; see Engine::Runtime for its part of the life cycle) with the game's systems and
// types registered, the frame loop with the SDKs' tick, the save record and the outside SDK services. main(),
// the test harness and the benchmarks all start the game through it. One per process at a time, main thread
// only.
//
// Construction: the runtime (process-wide engine state from scratch), then the game's services from scratch
// (the SDK services installed, the ads suite and the analytics suite without hooks or listeners, no review
// flow, no save record: the next SaveFile::instance() loads from the data folder), the game's interstitial
// pacing in the ads suite's hooks, then the registrations, the links of the lower layers to the level flow and
// the SDK tick at the start of every frame. Start() then opens the log file, checks everything and loads the
// first scene.
//
// Tear-down, in this order:
//  1. every scene object (OnDisable, OnDestroy), while the world, the SDKs and the save record are still
//     there for those callbacks (Runtime::DestroyScenes);
//  2. the game's services: the save record dropped (not written), no review flow, the ads and analytics
//     suites cleared, the desktop SDK stand-ins back;
//  3. the runtime: the engine's static entry points and services, then the world and the content.
class Application
{
public:
    static constexpr const char* kLogFileName = "outpost.log";

    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Starts the game: the log file in the data folder, the random seed logged, the systems and every content
    // file validated, the content scenes registered, then the first scene loaded. Returns an empty text when
    // the game runs; otherwise why it does not (also logged), and no scene is loaded. Call once. (The test
    // harness does not call it: it registers the content scenes itself and loads the scenes its test asks for.)
    std::string Start();

    // One frame of `unscaledDeltaSeconds` real seconds.
    void Step(float unscaledDeltaSeconds) { _runtime.Step(unscaledDeltaSeconds); }

    Engine::Runtime& runtime() { return _runtime; }
    Engine::GameLoop& loop() { return _runtime.loop(); }
    Engine::World& world() { return _runtime.world(); }

private:
    static void ResetGameServices(const Sdk::ServiceSet& sdk);
    std::string Refuse(const std::string& reason, const std::vector<std::string>& details) const;
    std::vector<std::string> ValidateContent();
    std::vector<std::string> MissingScenes() const;

    ApplicationOptions _options;
    Engine::Runtime _runtime;
    bool _started = false;
};
