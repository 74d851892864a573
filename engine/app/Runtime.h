#pragma once

#include "engine/app/GameLoop.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/core/Log.h"
#include "engine/ecs/World.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine
{

struct RuntimeOptions
{
    // Where the asset database and the template library read from.
    std::filesystem::path contentRoot = OUTPOST_CONTENT_DIR;
    // The data folder (saves, logs) while the runtime lives; empty leaves DataFolder as it is (the
    // platform's folder, or an override its caller keeps).
    std::filesystem::path dataFolder{};
    // The seed of the engine's global random numbers; none seeds from the clock, so every run differs.
    std::optional<uint32_t> randomSeed{};
    // Sees every log line while the runtime lives (tests collect the errors); none leaves the sink alone.
    Log::Sink logSink{};
};

// The one owner of the engine's process-wide state: the entity world and the frame loop that runs it, the
// content registries, the asset database and the template library, the conversion target, and the engine's
// static services (the scenes and their registry, the main task scheduler, the main tween manager, the clock,
// input, the global random numbers, the log's sink and file, the data folder override). Their static
// accessors stay as they are; the runtime is what starts them fresh and puts them back. Only one runtime
// lives at a time (asserted); the game's Application builds on it, and so do the tests and the benchmarks.
// Main thread only.
//
// Construction:
//  1. the process-wide state from scratch: tasks and tweens end, every scene object goes, the scene registry
//     is forgotten, the clock and input are reset;
//  2. the data folder override, the log sink and the random seed from the options;
//  3. it becomes the target of the static entry points: TemplateLibrary::Main and ConversionWorld::Default.
// The owner then registers its asset, component and system types in the runtime's registries and world,
// and its scenes with the SceneManager.
//
// Tear-down, in this order (the destructor; an owner with services of its own calls DestroyScenes first and
// puts its services back before the runtime goes):
//  1. DestroyScenes: tasks and tweens end, then the objects of every scene, the persistent ones too, get
//     OnDisable and OnDestroy while the world, the content and the owner's services are all still there;
//     tasks and tweens those callbacks started end as well;
//  2. the owner's own services (the game's save record and SDKs), between 1 and 3;
//  3. no more main template library or default conversion target; the clock and input reset; the log file
//     closed, the log sink and the data folder override removed when the runtime set them;
//  4. the members: the conversion target, the frame loop, the world (its systems' OnDestroy), the template
//     library, the asset database, the registries.
class Runtime
{
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that lives now, or nullptr.
    static Runtime* Current();

    // Tear-down step 1, ahead of the destructor. Once is enough; the destructor skips it then.
    void DestroyScenes();

    // One frame of `unscaledDeltaSeconds` real seconds (GameLoop::Step).
    void Step(float unscaledDeltaSeconds) { _loop.Step(unscaledDeltaSeconds); }

    World& world() { return _world; }
    GameLoop& loop() { return _loop; }
    AssetTypeRegistry& assetTypes() { return _assetTypes; }
    ComponentTypeRegistry& componentTypes() { return _componentTypes; }
    AssetDatabase& assets() { return _assets; }
    TemplateLibrary& templates() { return _templates; }
    ConversionWorld& conversion() { return _conversion; }
    // The seed the global random numbers started from (the options' one, or the clock's).
    uint32_t randomSeed() const { return _randomSeed; }

private:
    static void ResetEngineState();

    RuntimeOptions _options;
    uint32_t _randomSeed = 0;
    bool _scenesDestroyed = false;
    AssetTypeRegistry _assetTypes;
    ComponentTypeRegistry _componentTypes;
    AssetDatabase _assets;
    TemplateLibrary _templates;
    World _world;
    GameLoop _loop;
    ConversionWorld _conversion;
};

} // namespace Engine
