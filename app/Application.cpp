#include "app/Application.h"

#include "app/GameSystems.h"
#include "app/GameTypes.h"
#include "engine/content/ContentScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Visibility.h"
#include "engine/io/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "flow/FlowAdsLink.h"
#include "flow/FlowLevelLink.h"
#include "flow/GameLoader.h"
#include "flow/LevelListCheck.h"
#include "flow/LevelListSO.h"
#include "sdk/TamberAds.h"
#include "sdk/TamberAnalytics.h"
#include "services/InAppReview.h"
#include "services/InterstitialPacing.h"
#include "simulation/state/SaveFile.h"

#include <cassert>

namespace
{

Engine::RuntimeOptions RuntimeOptionsOf(const ApplicationOptions& options)
{
    return {.contentRoot = options.contentRoot,
            .dataFolder = options.dataFolder,
            .randomSeed = options.randomSeed,
            .logSink = options.logSink};
}

} // namespace

Application::Application(ApplicationOptions options)
    : _options(std::move(options)), _runtime(RuntimeOptionsOf(_options))
{
    ResetGameServices(_options.sdk);
    // Headless until a window's renderer says otherwise: nobody sees the characters' poses or the bars.
    Engine::Visibility::SetTest([](const Engine::Transform&) { return false; });
    // The game's pacing rules and first-interstitial mark, in the fresh suite's adapter hooks.
    InterstitialPacing::Install();
    if (_options.registerGameSystems)
    {
        RegisterGameSystems(_runtime.world());
    }
    if (_options.registerGameAssets)
    {
        RegisterGameAssets(_runtime.assetTypes());
    }
    if (_options.registerAssets)
    {
        _options.registerAssets(_runtime.assetTypes());
    }
    if (_options.registerGameTypes)
    {
        RegisterGameTypes(_runtime.componentTypes());
    }
    if (_options.registerComponents)
    {
        _options.registerComponents(_runtime.componentTypes());
    }
    // The combat simulation and the shops reach the level flow above them only through this link, the
    // advertisement triggers through theirs.
    SharedECS::LevelLink::Connect(&Managers::FlowLevelLink::Instance());
    AdsLevelLink::Connect(&Managers::FlowAdsLink::Instance());
    // First in every frame: advertisements that end and reward callbacks are seen by this frame's game code.
    _runtime.loop().AddHook(Engine::FrameHook::Input,
                            [](float unscaledSeconds) { Sdk::Services::Tick(unscaledSeconds); });
}

Application::~Application()
{
    // 1. The scene objects: their OnDestroy may still use the world, the SDKs and the save record.
    _runtime.DestroyScenes();
    // 2. The game's services, and the link that reached the scene's managers.
    ResetGameServices({});
    SharedECS::LevelLink::Connect(nullptr);
    AdsLevelLink::Connect(nullptr);
    Engine::Visibility::SetTest(nullptr);
    // 3. The runtime goes with its members.
}

void Application::ResetGameServices(const Sdk::ServiceSet& sdk)
{
    SaveFile::ResetInstanceForTests();
    InAppReview::ResetForTests();
    TamberAds::Reset();
    TamberAnalytics::Reset();
    Sdk::Services::Install(sdk);
}

std::string Application::Start()
{
    assert(!_started && "the application starts once");
    _started = true;

    // 1. The log file first, so everything below reaches it.
    Engine::Log::SetFile(Engine::DataFolder::Get() / kLogFileName);

    // 2. A new game every run unless a seed is given (the runtime seeded the random numbers); the seed is
    //    logged so a run can be repeated.
    Engine::Log::Info(Engine::Format("Random seed {0}", {std::to_string(_runtime.randomSeed())}));

    // 3. The systems in their groups: a mistake in the one registration list is a programmer error.
    if (const std::string problems = _runtime.world().Validate(); !problems.empty())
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

    // 5. The scenes by index (the runtime is already what content and conversion use). Every scene the game
    //    goes to must be there now: the loader waits for the game scene's load, and a scene that is not
    //    there never finishes loading.
    Engine::RegisterContentScenes(_runtime.templates());
    if (const std::vector<std::string> missing = MissingScenes(); !missing.empty())
    {
        return Refuse(Engine::Format("{0} scene(s) the game loads are missing", {std::to_string(missing.size())}),
                      missing);
    }

    // 6. The first scene: the loader, which goes on into the game scene by itself.
    Engine::SceneManager::LoadScene(_options.firstScene);
    return {};
}

std::vector<std::string> Application::MissingScenes() const
{
    // The first scene, and the game scene that the loader and the restart go to.
    std::vector<int> needed{_options.firstScene};
    if (_options.firstScene != GameLoader::kGameSceneIndex)
    {
        needed.push_back(GameLoader::kGameSceneIndex);
    }
    std::vector<std::string> missing;
    for (const int index : needed)
    {
        if (!Engine::SceneManager::IsRegistered(index))
        {
            missing.push_back(Engine::Format("there is no scene {0} ({1})",
                                             {std::to_string(index), Engine::TemplateLibrary::SceneFileName(index)}));
        }
    }
    return missing;
}

std::vector<std::string> Application::ValidateContent()
{
    Engine::ContentCheck assets = _runtime.assets().LoadAll();
    Engine::ContentCheck templates = _runtime.templates().LoadAll();
    std::vector<std::string> errors = std::move(assets.errors);
    errors.insert(errors.end(), templates.errors.begin(), templates.errors.end());
    // What only the files together tell: each level of a list against its wave plan.
    for (const Scriptables::LevelListSO* list : _runtime.assets().LoadedOfType<Scriptables::LevelListSO>())
    {
        const std::vector<std::string> levels = Scriptables::CheckLevelList(*list, _runtime.templates());
        errors.insert(errors.end(), levels.begin(), levels.end());
    }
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
