#include "SdkTestSupport.h"
#include "harness/GameHarness.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/AdStandInSettings.h"
#include "sdk/DesktopAdPanel.h"
#include "sdk/DesktopMediationSdk.h"
#include "sdk/Services.h"
#include "sdk/TamberAdAdapter.h"
#include "sdk/TamberAds.h"
#include "services/AdsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

// Frames of a quarter second, so the countdown's seconds fall on exact frames.
constexpr float kFrame = 0.25f;
constexpr int kFramesPerSecond = 4;
constexpr int kAdFrames = static_cast<int>(Sdk::DesktopMediationSdk::kAdSeconds) * kFramesPerSecond;

// A headless game whose ad-mediation SDK is the desktop stand-in (the other SDKs stay the harness's fakes),
// started and initialised, with the suite's adapter up, and a scene with an event system and one full-screen
// game button below everything, as the game's own screens would be.
class StandInGame
{
public:
    StandInGame()
    {
        Sdk::ServiceSet services = game.sdk().Set();
        services.mediation = &mediation;
        Sdk::Services::Install(services);
        TamberAds::Initialize();
        Engine::Input::Reset();
        game.BuildScene(
            [this](Engine::Scene& scene)
            {
                scene.CreateGameObject("EventSystem")->AddComponent<Engine::EventSystem>();
                Engine::GameObject* canvas = scene.CreateGameObject("GameCanvas");
                canvas->AddComponent<Engine::RectTransform>();
                canvas->AddComponent<Engine::Canvas>();
                Engine::GameObject* button = scene.CreateGameObject("GameButton", &canvas->transform());
                auto* rect = button->AddComponent<Engine::RectTransform>();
                rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
                rect->SetSizeDelta(glm::vec2(0.0f));
                button->AddComponent<Engine::Image>();
                button->AddComponent<Engine::Button>()->onClick.Add([this] { ++gameClicks; });
            });
        mediation.Initialize();
        game.StepFrames(static_cast<int>(Sdk::DesktopMediationSdk::kStartUpSeconds / kFrame));
        EXPECT_TRUE(mediation.IsInitialized());
    }

    ~StandInGame()
    {
        Engine::Input::Reset();
        Engine::Time::SetTimeScale(1.0f);
    }

    Sdk::DesktopAdPanel* panel() { return mediation.panel(); }

    // A pointer pressed and released at one place, a frame each.
    void Tap(glm::vec2 position)
    {
        Engine::Input::InjectPointerDown(1, position);
        game.StepFrames(1);
        Engine::Input::InjectPointerUp(1, position);
        game.StepFrames(1);
    }

    static glm::vec2 CentreOf(Engine::Behaviour& element)
    {
        const Engine::Rect rect = element.gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
        return rect.center();
    }

    // Declared first: the stand-in takes its panel with it, while the scene still exists.
    GameHarness game{{.registerGameSystems = false, .frameSeconds = kFrame}};
    Sdk::DesktopMediationSdk mediation;
    int gameClicks = 0;
};

// What a player sees of a rewarded advertisement, second by second, with the game paused behind it (as the
// revive offer pauses it): the countdown runs on real time, and the reward comes once, at its end.
TEST(DesktopAdvertisement, ARewardedOneSaysWhatItIsCountsDownAndGrantsAtItsEnd)
{
    StandInGame ads;
    EXPECT_EQ(ads.panel(), nullptr) << "no panel before the first advertisement";
    ads.game.StepFrames(4 * kFramesPerSecond);
    const auto playedClock = static_cast<float>(Engine::Time::time());
    Engine::Time::SetTimeScale(0.0f);
    ads.game.StepFrames(3 * kFramesPerSecond);

    int rewards = 0;
    AdsManager::ShowRv("Revive", [&] { ++rewards; });

    ASSERT_NE(ads.panel(), nullptr);
    Sdk::DesktopAdPanel& panel = *ads.panel();
    EXPECT_TRUE(panel.shown());
    EXPECT_EQ(panel.title(), "ADVERTISEMENT");
    EXPECT_EQ(panel.kindText(), "Rewarded advertisement");
    EXPECT_EQ(panel.placementText(), "for \"Revive\"");
    EXPECT_EQ(panel.secondsText(), "5");
    EXPECT_FLOAT_EQ(panel.barFill(), 1.0f);
    EXPECT_NE(panel.closeButton(), nullptr);
    // Handed over at the game clock of the moment: the pause is not counted.
    EXPECT_FLOAT_EQ(TamberAdAdapter::instance->lastRvInterstitialShowTime, playedClock);

    struct Moment
    {
        int frames; // since the request
        const char* seconds;
        float bar;
    };
    int done = 0;
    for (const Moment& moment : {Moment{1, "5", 0.95f}, Moment{4, "4", 0.8f}, Moment{10, "3", 0.5f},
                                 Moment{16, "1", 0.2f}, Moment{kAdFrames - 1, "1", 0.05f}})
    {
        ads.game.StepFrames(moment.frames - done);
        done = moment.frames;
        SCOPED_TRACE(moment.frames);
        EXPECT_TRUE(panel.shown());
        EXPECT_EQ(panel.secondsText(), moment.seconds);
        EXPECT_NEAR(panel.barFill(), moment.bar, 1e-5f);
        EXPECT_EQ(rewards, 0);
    }
    ads.game.StepFrames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(panel.shown());
    EXPECT_EQ(panel.closeButton(), nullptr);
    ads.game.StepFrames(3 * kFramesPerSecond);
    EXPECT_EQ(rewards, 1) << "the reward comes once";
}

// The close button of a rewarded advertisement ends it at once, and the reward never comes.
TEST(DesktopAdvertisement, ARewardedOneClosedEarlyGrantsNothing)
{
    StandInGame ads;
    int rewards = 0;
    AdsManager::ShowRv("winPanelUnlock", [&] { ++rewards; });
    ads.game.StepFrames(kFramesPerSecond);
    ASSERT_NE(ads.panel()->closeButton(), nullptr);

    ads.Tap(StandInGame::CentreOf(*ads.panel()->closeButton()));

    EXPECT_FALSE(ads.panel()->shown());
    EXPECT_FALSE(ads.mediation.CurrentAd().has_value());
    ads.game.StepFrames(2 * kAdFrames);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ads.gameClicks, 0) << "the tap on the close button went to the advertisement only";
}

// An interstitial has no close button: it says so, counts down and closes by itself.
TEST(DesktopAdvertisement, AnInterstitialClosesByItself)
{
    StandInGame ads;
    TamberAdAdapter::SetCanShowInter([](const TamberAdAdapter&) { return true; });
    AdsManager::ShowInter("Next");
    ASSERT_NE(ads.panel(), nullptr);
    EXPECT_TRUE(ads.panel()->shown());
    EXPECT_EQ(ads.panel()->kindText(), "Interstitial advertisement");
    EXPECT_EQ(ads.panel()->placementText(), "for \"Next\"");
    EXPECT_EQ(ads.panel()->closeButton(), nullptr);

    ads.game.StepFrames(kAdFrames - 1);
    EXPECT_TRUE(ads.panel()->shown());
    ads.game.StepFrames(1);
    EXPECT_FALSE(ads.panel()->shown());
}

// While the advertisement shows, the game beneath cannot be touched; once it has gone, it can again.
TEST(DesktopAdvertisement, TakesEveryPointerWhileItShows)
{
    StandInGame ads;
    const glm::vec2 middle = Engine::Input::screenSize() * 0.5f;
    AdsManager::ShowRv("Revive", [] {});
    ads.Tap(middle);
    ads.Tap(middle + glm::vec2(0.0f, 600.0f));
    EXPECT_EQ(ads.gameClicks, 0);

    ads.game.StepFrames(kAdFrames);
    ASSERT_FALSE(ads.panel()->shown());
    ads.Tap(middle);
    EXPECT_EQ(ads.gameClicks, 1);
}

// With the stand-in set to fail, every request fails at once: nothing shows, no reward ever comes, and the
// log says why.
TEST(DesktopAdvertisement, FailsEveryRequestWhenItsSettingSaysSo)
{
    StandInGame ads;
    {
        std::ofstream file(ads.game.dataFolder() / Sdk::AdStandInSettings::kFileName);
        file << R"({"failRequests": true})";
    }
    // The harness keeps only errors; this test reads the information lines too, to its end.
    std::vector<std::string> lines;
    Engine::Log::SetSink([&](Engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    Sdk::DesktopMediationSdk fresh;
    Sdk::ServiceSet services = ads.game.sdk().Set();
    services.mediation = &fresh;
    Sdk::Services::Install(services);
    fresh.Initialize();
    ads.game.StepFrames(static_cast<int>(Sdk::DesktopMediationSdk::kStartUpSeconds / kFrame));
    ASSERT_TRUE(fresh.failRequests());

    int rewards = 0;
    AdsManager::ShowRv("Upgrade_rv", [&] { ++rewards; });
    ads.game.StepFrames(2 * kAdFrames);

    Engine::Log::SetSink(nullptr);
    EXPECT_EQ(fresh.panel(), nullptr);
    EXPECT_FALSE(fresh.CurrentAd().has_value());
    EXPECT_EQ(rewards, 0);
    EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr(
                           "cannot show the Rewarded \"Upgrade_rv\" now (the stand-in fails requests)")));
    Sdk::ServiceSet back = ads.game.sdk().Set();
    back.mediation = &ads.mediation;
    Sdk::Services::Install(back);
}

TEST(AdStandInSettingsFile, ReadsItsOneSettingAndReportsTheRest)
{
    struct Row
    {
        const char* name;
        const char* text; // nullptr: no file
        bool failRequests;
        const char* error; // a part of the one error logged; nullptr for none
    };
    for (const Row& row : {
             Row{"no file", nullptr, false, nullptr},
             Row{"failing", R"({"failRequests": true})", true, nullptr},
             Row{"not failing", R"({"failRequests": false})", false, nullptr},
             Row{"a text for the switch", R"({"failRequests": "yes"})", false,
                 "key \"failRequests\": expected true or false, got string"},
             Row{"an unknown key beside it", R"({"failRequests": true, "seconds": 3})", true,
                 "unknown key \"seconds\""},
             Row{"not JSON", R"({"failRequests": tru)", false, "expected a JSON object"},
             Row{"an array", "[true]", false, "expected a JSON object"},
         })
    {
        SCOPED_TRACE(row.name);
        TemporaryDataFolder folder;
        if (row.text != nullptr)
        {
            std::ofstream(Sdk::AdStandInSettings::DefaultPath()) << row.text;
        }
        CapturedLog log;

        EXPECT_EQ(Sdk::AdStandInSettings::Read(Sdk::AdStandInSettings::DefaultPath()).failRequests, row.failRequests);

        if (row.error == nullptr)
        {
            EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
        }
        else
        {
            EXPECT_THAT(log.Errors(), ::testing::ElementsAre(::testing::HasSubstr(row.error)));
        }
    }
}

} // namespace
