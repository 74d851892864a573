#pragma once

#include "engine/app/GameLoop.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/ecs/World.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct ApplicationOptions
{
    // Where templates, scenes and assets are read from.
    std::filesystem::path contentRoot = OUTPOST_CONTENT_DIR;
    // The scene opened after start-up: the loader, or another one directly (test scenes).
    int firstScene = 0;
    // The seed of the engine's random numbers; none seeds from the clock, so every run is a new game.
    // Tests and benchmarks set it, so a run with scripted input repeats exactly.
    std::optional<uint32_t> randomSeed;
};

// The game put together: the entity world with the game's systems, the content registries with the game's
// types, the asset database and the template library, the conversion target, the scenes of the content folder
// and the frame loop with the SDKs' tick. main() and the app tests start the game through it. One per process,
// main thread only.
class Application
{
public:
    static constexpr const char* kLogFileName = "outpost.log";

    explicit Application(ApplicationOptions options = {});
    // Destroys every scene object first (their OnDestroy may still use the world and the content), then stops
    // being the default template library and conversion target and closes the log file.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Starts the game: the log file in the data folder, the random numbers seeded (from the clock unless a seed is
    // given), the systems and every content file validated, the content scenes registered, then the first scene loaded.
    // Returns an empty text when the game runs; otherwise why it does not (also logged), and no scene is loaded. Call
    // once.
    std::string Start();

    // One frame of `unscaledDeltaSeconds` real seconds.
    void Step(float unscaledDeltaSeconds) { _loop.Step(unscaledDeltaSeconds); }

    Engine::GameLoop& loop() { return _loop; }
    Engine::World& world() { return _world; }

private:
    std::string Refuse(const std::string& reason, const std::vector<std::string>& details) const;
    std::vector<std::string> ValidateContent();

    ApplicationOptions _options;
    Engine::AssetTypeRegistry _assetTypes;
    Engine::ComponentTypeRegistry _componentTypes;
    Engine::AssetDatabase _assets;
    Engine::TemplateLibrary _templates;
    Engine::World _world;
    Engine::GameLoop _loop;
    Engine::ConversionWorld _conversion;
    bool _started = false;
};
