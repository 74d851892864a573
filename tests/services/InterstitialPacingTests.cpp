#include "ServicesFixture.h"

#include "engine/core/Time.h"
#include "sdk/TamberAdAdapter.h"
#include "sdk/TamberAds.h"
#include "services/InterstitialPacing.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>

using ::testing::ElementsAre;

namespace
{

// The suite's adapter up with the game's pacing installed, the mediation SDK initialised, and a save record
// as a fresh install has it before the loader copies the remote values (every pacing value 0).
class InterstitialPacingTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        fakes.mediation.initialized = true;
        TamberAds::Initialize();
        InterstitialPacing::Install();
    }

    // The game clock stands at `seconds` of game time.
    static void SetGameClock(float seconds)
    {
        Engine::Time::Reset();
        Engine::Time::BeginFrame(seconds);
    }

    static TamberAdAdapter& adapter() { return *TamberAdAdapter::instance; }

    int HandedInterstitials() const
    {
        const std::vector<std::string>& calls = fakes.mediation.calls;
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [](const std::string& call)
                                              { return call.starts_with("ShowAd(Interstitial"); }));
    }
};

TEST_F(InterstitialPacingTest, AnswersByTheRemoteRulesInTheirOrder)
{
    struct Row
    {
        const char* name;
        std::function<void(SaveFile&)> setUp; // on the fresh record
        float lastInterstitial;
        float lastRewarded;
        float clock;
        bool allowed;
    };
    const auto none = [](SaveFile&) {};
    const auto sawOneBefore = [](SaveFile& save) { save.canSeeInter = true; };
    const auto v2From3 = [](SaveFile& save)
    {
        save.canSeeInter = true;
        save.v2Ads = true;
        save.interstitialStartLevel2 = 3;
        save.interstitialTimer = 40;
        save.interstitialTimer2 = 90;
        save.rvInterstitialTimer = 10;
        save.rvInterstitialTimer2 = 50;
    };
    const auto inZone = [](int zone, std::function<void(SaveFile&)> more)
    {
        return [zone, more](SaveFile& save)
        {
            more(save);
            save.analyticLevel = zone;
        };
    };
    const auto rvOf30 = [](SaveFile& save)
    {
        save.canSeeInter = true;
        save.rvInterstitialTimer = 30;
    };
    for (const Row& row :
         {
             // A fresh start: 0 stands for 45 s between interstitials and 300 s of start time.
             Row{"fresh start at 299 s", none, 0.0f, 0.0f, 299.0f, false},
             Row{"fresh start at exactly 300 s", none, 0.0f, 0.0f, 300.0f, false},
             Row{"fresh start just after 300 s", none, 0.0f, 0.0f, 300.5f, true},
             Row{"seen before, at 44 s", sawOneBefore, 0.0f, 0.0f, 44.0f, false},
             Row{"seen before, at exactly 45 s", sawOneBefore, 0.0f, 0.0f, 45.0f, true},
             Row{"the start time as authored", [](SaveFile& s) { s.interstitialStartTime = 100; }, 0.0f, 0.0f, 100.5f,
                 true},
             Row{"switched off", [](SaveFile& s) { s.canSeeInter = true, s.interstitialEnabled = 1; }, 0.0f, 0.0f,
                 1000.0f, false},
             Row{"below the first zone with interstitials",
                 [](SaveFile& s) { s.canSeeInter = true, s.interstitialStartLevel = 2; }, 0.0f, 0.0f, 1000.0f, false},
             Row{"in the first zone with interstitials",
                 inZone(2, [](SaveFile& s) { s.canSeeInter = true, s.interstitialStartLevel = 2; }), 0.0f, 0.0f,
                 1000.0f, true},
             Row{"44.5 s after the last one", sawOneBefore, 500.0f, 0.0f, 544.5f, false},
             Row{"exactly 45 s after the last one", sawOneBefore, 500.0f, 0.0f, 545.0f, true},
             // The rewarded window: rv seconds after a rewarded advertisement was handed over.
             Row{"29 s after a rewarded one", rvOf30, 0.0f, 600.0f, 629.0f, false},
             Row{"exactly 30 s after a rewarded one", rvOf30, 0.0f, 600.0f, 630.0f, true},
             Row{"no rewarded wait when it is 0", sawOneBefore, 0.0f, 600.0f, 600.0f, true},
             // The second timer set from its zone on; one zone lower, and without v2Ads, the first one.
             Row{"v2 zone: 89 s after the last one", inZone(3, v2From3), 100.0f, 0.0f, 189.0f, false},
             Row{"v2 zone: 90 s after the last one", inZone(3, v2From3), 100.0f, 0.0f, 190.0f, true},
             Row{"v2 zone: 49 s after a rewarded one", inZone(3, v2From3), 0.0f, 100.0f, 149.0f, false},
             Row{"below the v2 zone: 40 s after the last one", inZone(2, v2From3), 100.0f, 0.0f, 140.0f, true},
             Row{"below the v2 zone: 11 s after a rewarded one", inZone(2, v2From3), 0.0f, 100.0f, 111.0f, true},
             Row{"v2 off in its zone: the first timers",
                 inZone(3, [v2From3](SaveFile& s) { v2From3(s), s.v2Ads = false; }), 100.0f, 0.0f, 140.0f, true},
         })
    {
        SCOPED_TRACE(row.name);
        SaveFile::ResetInstanceForTests();
        SaveFile& save = SaveFile::instance();
        row.setUp(save);
        adapter().lastInterstitialShowTime = row.lastInterstitial;
        adapter().lastRvInterstitialShowTime = row.lastRewarded;
        SetGameClock(row.clock);

        EXPECT_EQ(adapter().CanShowInter(), row.allowed);
    }
}

TEST_F(InterstitialPacingTest, RefusesUntilTheSdkReportsItselfInitialised)
{
    SaveFile::instance().canSeeInter = true;
    SetGameClock(1000.0f);
    fakes.mediation.initialized = false;
    EXPECT_FALSE(adapter().CanShowInter());
    fakes.mediation.initialized = true;
    EXPECT_TRUE(adapter().CanShowInter());
}

// The clock of the gate is game time: a paused stretch (time scale 0, the start screen or the cards) does not
// count towards the start time, however long it lasts in real time.
TEST_F(InterstitialPacingTest, APauseDoesNotCountTowardsTheWaits)
{
    Engine::Time::Reset();
    Engine::Time::SetTimeScale(0.0f);
    for (int frame = 0; frame < 400; ++frame)
    {
        Engine::Time::BeginFrame(1.0f);
    }
    EXPECT_FALSE(adapter().CanShowInter()) << "400 s paused is no game time at all";
    Engine::Time::SetTimeScale(1.0f);
    for (int frame = 0; frame < 301; ++frame)
    {
        Engine::Time::BeginFrame(1.0f);
    }
    EXPECT_TRUE(adapter().CanShowInter()) << "301 s of play";
}

// The first interstitial ever handed over marks canSeeInter in the save file at once, even when the SDK then
// fails to display it; refused requests mark nothing, and later ones find it set.
TEST_F(InterstitialPacingTest, TheFirstInterstitialHandedOverIsSavedAtOnce)
{
    SetGameClock(100.0f);
    TamberAds::ShowInterstitial("NoEnemiesInter", 1);
    EXPECT_EQ(HandedInterstitials(), 0) << "refused during the start time";
    EXPECT_FALSE(SaveFile::instance().canSeeInter);

    SetGameClock(301.0f);
    TamberAds::ShowInterstitial("TimerInter", 1);
    ASSERT_EQ(HandedInterstitials(), 1);
    ASSERT_TRUE(fakes.mediation.FinishAd(Sdk::AdOutcome::Failed));
    EXPECT_TRUE(SaveFile::instance().canSeeInter);
    EXPECT_FLOAT_EQ(adapter().lastInterstitialShowTime, 301.0f);

    // What the next start of the app reads: the mark is in the file.
    SaveFile::ResetInstanceForTests();
    EXPECT_TRUE(SaveFile::instance().canSeeInter);

    // With the mark, the next run's start time no longer holds interstitials back: 45 s after the app starts
    // the gate opens.
    TamberAds::Reset();
    TamberAds::Initialize();
    InterstitialPacing::Install();
    SetGameClock(45.0f);
    EXPECT_TRUE(adapter().CanShowInter());
}

// Rewarded advertisements pass no gate: with interstitials switched off they still go to the SDK, and the
// rewarded wait then holds the next interstitial back from the moment of the request.
TEST_F(InterstitialPacingTest, RewardedAdvertisementsPassNoGateButHoldInterstitialsBack)
{
    SaveFile& save = SaveFile::instance();
    save.canSeeInter = true;
    save.rvInterstitialTimer = 30;
    save.interstitialEnabled = 1;
    SetGameClock(400.0f);
    const TamberAds::AdditionalData data{{"Good", [] {}}};
    TamberAds::ShowRewarded("Revive", 1, &data);
    TamberAds::ShowInterstitial("Next", 1);
    EXPECT_THAT(fakes.mediation.calls, ElementsAre("ShowAd(Rewarded, Revive)"));

    save.interstitialEnabled = 0;
    SetGameClock(429.5f);
    EXPECT_FALSE(adapter().CanShowInter());
    SetGameClock(430.0f);
    EXPECT_TRUE(adapter().CanShowInter());
}

} // namespace
