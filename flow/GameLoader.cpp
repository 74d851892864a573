#include "flow/GameLoader.h"

#include "engine/async/Awaitables.h"
#include "engine/async/Progress.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/MediationSdk.h"
#include "sdk/RemoteDefaults.h"
#include "sdk/Services.h"
#include "sdk/TamberAnalytics.h"
#include "simulation/state/SaveFile.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace
{

// One remote value: its key, and how its integer lands in the save record.
struct RemoteValue
{
    std::string_view key;
    void (*store)(SaveFile& save, int value);
};

// Read in this order. Most keys land in the field of the same name; two become switches, and
// "interstitialTimer2Level" lands in interstitialStartLevel2.
constexpr std::array<RemoteValue, 15> kRemoteValues{{
    {"Buildings", [](SaveFile& save, int value) { save.Buildings = value; }},
    {"wavesave", [](SaveFile& save, int value) { save.wavesave = value; }},
    {"rvInterstitialTimer", [](SaveFile& save, int value) { save.rvInterstitialTimer = value; }},
    {"interstitialTimer", [](SaveFile& save, int value) { save.interstitialTimer = value; }},
    {"interstitialStartLevel", [](SaveFile& save, int value) { save.interstitialStartLevel = value; }},
    {"interstitialStartTime", [](SaveFile& save, int value) { save.interstitialStartTime = value; }},
    {"interstitialEnabled", [](SaveFile& save, int value) { save.interstitialEnabled = value; }},
    {"bannersEnabled", [](SaveFile& save, int value) { save.bannersEnabled = value; }},
    {"upgradepricing", [](SaveFile& save, int value) { save.upgradepricing = value; }},
    // 0 switches the second interstitial scheme on, so a missing value (0) does too.
    {"interstitialv2", [](SaveFile& save, int value) { save.v2Ads = value == 0; }},
    {"rvInterstitialTimer2", [](SaveFile& save, int value) { save.rvInterstitialTimer2 = value; }},
    {"interstitialTimer2", [](SaveFile& save, int value) { save.interstitialTimer2 = value; }},
    {"interstitialTimer2Level", [](SaveFile& save, int value) { save.interstitialStartLevel2 = value; }},
    // Only 1 shows the radar; 2 and every other value hide it.
    {"radar", [](SaveFile& save, int value) { save.radar = value == 1; }},
    {"levelOrder", [](SaveFile& save, int value) { save.levelOrder = value; }},
}};

// The predicate holds plain values only (g++ 12 destroys the captures of a lambda written inside a co_await
// expression twice; see InAppReview.cpp).
std::function<bool()> MediationStartedOrPast(double deadline)
{
    return [deadline]
    { return Sdk::Services::Mediation().IsInitialized() || Engine::Time::unscaledTime() >= deadline; };
}

// The suite's lookup, with a value that is no integer taken as missing: the lookup has already put the
// default (else 0) in its place, and a bad entry on the remote side must not keep the player out of the game.
int ReadRemoteInt(std::string_view key)
{
    const TamberRemoteInt remote = TamberAnalytics::GetRemoteInt(key);
    if (remote.source == TamberRemoteSource::NotAnInteger)
    {
        Engine::Log::Error(
            Engine::Format("GameLoader: the remote value \"{0}\" of \"{1}\" is not an integer; {2} is used instead",
                           {remote.remoteText, key, std::to_string(remote.value)}));
    }
    return remote.value;
}

// Without a started SDK there is nothing to read (the lookup would answer 0 for everything); the suite's own
// defaults are the better guess.
void CopyRemoteValues(SaveFile& save, bool sdkStarted)
{
    for (const RemoteValue& row : kRemoteValues)
    {
        const int value = sdkStarted ? ReadRemoteInt(row.key) : Sdk::RemoteDefaults::Find(row.key).value_or(0);
        row.store(save, value);
    }
}

} // namespace

void GameLoader::Awake()
{
    BuildProgressBar();
}

void GameLoader::Start()
{
    StartTask("GameLoader.LoadGame", LoadGame());
}

Engine::Task<> GameLoader::LoadGame()
{
    // 1. The mediation SDK delivers the remote values; its start is bounded so a silent SDK cannot hang the
    //    launch.
    const double deadline = Engine::Time::unscaledTime() + kMediationWaitSeconds;
    co_await Engine::WaitUntil(MediationStartedOrPast(deadline));
    const bool sdkStarted = Sdk::Services::Mediation().IsInitialized();
    if (!sdkStarted)
    {
        Engine::Log::Warning(Engine::Format("GameLoader: the ad-mediation SDK has not started after {0} s; going "
                                            "on with the default remote values",
                                            {std::to_string(static_cast<int>(kMediationWaitSeconds))}));
    }

    // 2.-3. A failed write is logged by the record; the values still hold in memory for this launch.
    SaveFile& save = SaveFile::instance();
    CopyRemoteValues(save, sdkStarted);
    save.SaveToDefaultPath();

    // 4.
    LoadGameScene();
}

void GameLoader::LoadGameScene()
{
    Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync(kGameSceneIndex);
    // The load reports for the last time before the loader scene goes; the weak handle still guards a bar that
    // was destroyed earlier.
    load.ReportProgressTo(Engine::Progress<float>(
        [fill = _fill](float progress)
        {
            if (Engine::Image* image = fill.Get())
            {
                image->SetFillAmount(progress);
            }
        }));
}

void GameLoader::BuildProgressBar()
{
    Engine::Scene& scene = gameObject().scene();
    Engine::GameObject* canvas = scene.CreateGameObject("Canvas", &transform());
    canvas->AddComponent<Engine::Canvas>();

    // A wide bar in the lower third of the portrait screen.
    Engine::GameObject* bar = scene.CreateGameObject("Bar", &canvas->transform());
    auto* barRect = bar->AddComponent<Engine::RectTransform>();
    barRect->SetAnchors({0.5f, 0.3f}, {0.5f, 0.3f});
    barRect->SetSizeDelta({720.0f, 48.0f});
    auto* background = bar->AddComponent<Engine::Image>();
    background->SetColor({0.12f, 0.12f, 0.14f, 1.0f});
    background->SetRaycastTarget(false);

    // The fill covers the bar and shows the load from the left edge.
    Engine::GameObject* fill = scene.CreateGameObject("Fill", &bar->transform());
    auto* fillRect = fill->AddComponent<Engine::RectTransform>();
    fillRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fillRect->SetSizeDelta({0.0f, 0.0f});
    auto* image = fill->AddComponent<Engine::Image>();
    image->SetColor({0.96f, 0.74f, 0.18f, 1.0f});
    image->SetFillMethod(Engine::FillMethod::Horizontal);
    image->SetFillAmount(0.0f);
    image->SetRaycastTarget(false);
    _fill = Engine::Ref<Engine::Image>(image);
}
