/*
 * Checks when TamberAds hands an advertisement to the mediation SDK and what happens to the
 * reward, the show times and the banner afterwards. Tests of the decision itself use the recording
 * fake and read its call list, while the reward tests use the desktop SDK, whose advertisements
 * run down as Services::Tick is called. The adapter and the game clock are shared between tests,
 * so each test sets up the state it needs and clears what would outlast it.
 */
#include "SdkTestSupport.h"

#include "engine/core/Time.h"
#include "sdk/DesktopMediationSdk.h"
#include "sdk/Services.h"
#include "sdk/TamberAds.h"
#include "sdk/fakes/RecordingServices.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// The game clock stands at a known time, so recorded show times can be checked exactly.
void SetGameClock(float seconds)
{
    // Resetting first makes the resulting time equal to the given seconds, whatever an earlier
    // test left on the clock.
    Engine::Time::Reset();
    Engine::Time::BeginFrame(seconds);
}

} // namespace

TEST(TamberAdsInterstitial, GoesToTheSdkOnlyWhenInitialisedAndTheGateAgrees)
{
    struct Row
    {
        const char* name;
        bool initialized;
        bool hasGate;
        bool gateAnswer;
        bool handed;
    };
    for (const Row& row :
         {Row{"allowed", true, true, true, true}, Row{"refused by the gate", true, true, false, false},
          Row{"no gate set", true, false, false, false}, Row{"SDK not initialised", false, true, true, false}})
    {
        SCOPED_TRACE(row.name);
        Sdk::RecordingServices sdk;
        // Set directly instead of calling Initialize, which would add an entry to the call list
        // compared below.
        sdk.mediation.initialized = row.initialized;
        TamberAds::Initialize();
        SetGameClock(12.5f);
        int gateAsked = 0;
        // A value the adapter does not hold, so the later check for 0 proves that the gate really
        // wrote it.
        float gateSawLastShow = -1.0f;
        if (row.hasGate)
        {
            TamberAdAdapter::SetCanShowInter(
                [&](const TamberAdAdapter& adapter)
                {
                    ++gateAsked;
                    // Keeps the time as the gate sees it. It must still be the old 0, not 12.5,
                    // because a gate that measures the pause since the last show would otherwise
                    // refuse each time.
                    gateSawLastShow = adapter.lastInterstitialShowTime;
                    return row.gateAnswer;
                });
        }
        int handedNotices = 0;
        TamberAdAdapter::SetOnInterstitialHanded([&] { ++handedNotices; });

        TamberAds::ShowInterstitial("NoEnemiesInter", 3);

        if (row.handed)
        {
            EXPECT_THAT(sdk.mediation.calls, ElementsAre("ShowAd(Interstitial, NoEnemiesInter)"));
        }
        else
        {
            EXPECT_THAT(sdk.mediation.calls, IsEmpty());
        }
        EXPECT_EQ(TamberAdAdapter::instance->lastInterstitialShowTime, row.handed ? 12.5f : 0.0f);
        EXPECT_EQ(handedNotices, row.handed ? 1 : 0);
        // The SDK's state is checked before the gate, so the gate is not asked when the SDK is not
        // initialised. Having no gate counts as a refusal.
        EXPECT_EQ(gateAsked, row.hasGate && row.initialized ? 1 : 0);
        if (gateAsked > 0)
        {
            EXPECT_EQ(gateSawLastShow, 0.0f);
        }
        // FinishAd reports whether an advertisement was open, which must match whether one was
        // handed over.
        EXPECT_EQ(sdk.mediation.FinishAd(Sdk::AdOutcome::Completed), row.handed);
    }
    Engine::Time::Reset();
}

TEST(TamberAdsInterstitial, DroppedBeforeTheSuiteHasAnAdapter)
{
    Sdk::RecordingServices sdk;
    sdk.mediation.initialized = true;
    // The gate can be set without an adapter. Here the SDK is ready and the gate agrees, so the
    // missing adapter alone stops both calls.
    TamberAdAdapter::SetCanShowInter([](const TamberAdAdapter&) { return true; });

    EXPECT_EQ(TamberAdAdapter::instance, nullptr);
    TamberAds::LoadAds(TamberAdType::Interstitial);
    TamberAds::ShowInterstitial("Next", 1);

    EXPECT_THAT(sdk.mediation.calls, IsEmpty());
}

// The desktop advertisement lasts its full time before the reward comes, and the reward comes once.
TEST(TamberAdsRewarded, RewardRunsOnceWhenTheAdvertisementHasRunItsTime)
{
    Sdk::DesktopMediationSdk mediation;
    Sdk::Services::Install(Sdk::ServiceSet{&mediation});
    TamberAds::Reset();
    TamberAds::Initialize();
    mediation.Initialize();
    Sdk::Services::Tick(Sdk::DesktopMediationSdk::kStartUpSeconds);
    SetGameClock(40.0f);
    int rewards = 0;
    // The entry named "Good" is the reward callback. The adapter holds it as goodCallback while
    // the advertisement runs and drops it once it has been used.
    const TamberAds::AdditionalData data{{"Good", [&] { ++rewards; }}};

    TamberAds::ShowRewarded("Revive", 2, &data);
    ASSERT_TRUE(TamberAds::IsShowing());
    EXPECT_EQ(TamberAds::CurrentAd()->placement, "Revive");
    EXPECT_EQ(TamberAds::CurrentAd()->kind, Sdk::AdKind::Rewarded);
    EXPECT_EQ(TamberAdAdapter::instance->lastRvInterstitialShowTime, 40.0f);
    EXPECT_TRUE(TamberAdAdapter::instance->goodCallback);

    // Four equal steps make up the full length: after three, one quarter remains and no reward has
    // come, and the fourth ends the advertisement.
    const float step = Sdk::DesktopMediationSdk::kAdSeconds / 4.0f;
    for (int frame = 0; frame < 3; ++frame)
    {
        Sdk::Services::Tick(step);
        EXPECT_EQ(rewards, 0) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(TamberAds::CurrentAd()->remainingSeconds, step);
    Sdk::Services::Tick(step);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(TamberAds::IsShowing());
    EXPECT_FALSE(TamberAdAdapter::instance->goodCallback);
    // Ten more seconds give a repeated reward time to show itself.
    for (int frame = 0; frame < 10; ++frame)
    {
        Sdk::Services::Tick(1.0f);
    }
    EXPECT_EQ(rewards, 1);

    TamberAds::Reset();
    // The local SDK must be uninstalled before it goes out of scope.
    Sdk::Services::UseDesktop();
    Engine::Time::Reset();
}

TEST(TamberAdsRewarded, NoRewardForAnAdvertisementThatIsRefusedClosedOrFails)
{
    struct Row
    {
        const char* name;
        bool initialized;
        bool closeEarly;
        bool anotherShowing;
    };
    for (const Row& row : {Row{"SDK not initialised", false, false, false}, Row{"closed early", true, true, false},
                           Row{"another one on screen", true, false, true}})
    {
        SCOPED_TRACE(row.name);
        Sdk::DesktopMediationSdk mediation;
        Sdk::Services::Install(Sdk::ServiceSet{&mediation});
        TamberAds::Reset();
        TamberAds::Initialize();
        if (row.initialized)
        {
            mediation.Initialize();
            Sdk::Services::Tick(Sdk::DesktopMediationSdk::kStartUpSeconds);
        }
        int firstRewards = 0;
        // This advertisement takes the screen first, so the one requested below is refused and
        // must not replace its callback.
        if (row.anotherShowing)
        {
            const TamberAds::AdditionalData first{{"Good", [&] { ++firstRewards; }}};
            TamberAds::ShowRewarded("Upgrade_rv", 1, &first);
        }
        int rewards = 0;
        const TamberAds::AdditionalData data{{"Good", [&] { ++rewards; }}};

        TamberAds::ShowRewarded("winPanelUnlock", 1, &data);
        if (row.closeEarly)
        {
            // Closes at half time, so the remaining ticks must not bring the reward later.
            Sdk::Services::Tick(Sdk::DesktopMediationSdk::kAdSeconds / 2.0f);
            mediation.CloseAd();
        }
        // Long enough for the advertisement that was already showing to finish, which is why its
        // reward is expected and the adapter's callback is empty by the end.
        for (int frame = 0; frame < 10; ++frame)
        {
            Sdk::Services::Tick(1.0f);
        }

        EXPECT_EQ(rewards, 0);
        EXPECT_FALSE(TamberAdAdapter::instance->goodCallback);
        // The advertisement already on screen keeps its own reward.
        EXPECT_EQ(firstRewards, row.anotherShowing ? 1 : 0);
    }
    TamberAds::Reset();
    Sdk::Services::UseDesktop();
}

TEST(TamberAdsBanner, ShowsOnlyWhileTheSwitchIsZero)
{
    Sdk::RecordingServices sdk;
    TamberAds::Initialize();
    int bannersEnabled = 0;
    // The switch is read again through this callback as the services tick, so changing the
    // variable is enough to show or hide the banner.
    TamberAdAdapter::SetBannersEnabled([&] { return bannersEnabled; });

    Sdk::Services::Tick(0.1f);
    EXPECT_THAT(sdk.mediation.calls, IsEmpty()) << "no banner before the SDK is initialised";
    sdk.mediation.initialized = true;
    Sdk::Services::Tick(0.1f);
    Sdk::Services::Tick(0.1f);
    bannersEnabled = 1;
    Sdk::Services::Tick(0.1f);
    Sdk::Services::Tick(0.1f);
    bannersEnabled = 0;
    Sdk::Services::Tick(0.1f);

    // Six ticks give only three calls: a tick that finds the banner already in the wanted state
    // sends nothing.
    EXPECT_THAT(sdk.mediation.calls, ElementsAre("ShowBanner", "HideBanner", "ShowBanner"));
    EXPECT_TRUE(TamberAds::IsBannerShowing());
}
