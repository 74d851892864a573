/*
 * Drives the recording fakes through Sdk::Services, then reads back what each fake stored. A
 * RecordingServices object installs its fakes when it is constructed and puts the earlier services
 * back when it is destroyed, so each test creates it before asking for a service. Social start-up
 * and store review operations stay pending until the test completes them through the fake.
 */
#include "sdk/DesktopMediationSdk.h"
#include "sdk/Services.h"
#include "sdk/TamberAds.h"
#include "sdk/TamberAnalytics.h"
#include "sdk/fakes/RecordingServices.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

// A launch as the game performs it, through the one place the game reaches the SDKs: every fake keeps
// each call in order, and what was passed.
TEST(RecordingServices, RecordEveryCallMadeThroughServices)
{
    Sdk::RecordingServices sdk;

    Sdk::MediationSdk& mediation = Sdk::Services::Mediation();
    mediation.SetSdkKey("key");
    mediation.SetUserId("device-7");
    mediation.SetVerboseLogging(false);
    mediation.Initialize();
    int socialDone = 0;
    Sdk::Services::Social().Start([&] { ++socialDone; });
    Sdk::Services::Attribution().Start(
        {"token", Sdk::AttributionEnvironment::Production, true, Sdk::AttributionLogLevel::Info, true});
    Sdk::Services::PrimaryAnalytics().Initialize();
    Sdk::Services::SecondaryAnalytics().Initialize();
    Sdk::Services::PrimaryAnalytics().DesignEvent("Revive:wave_5");
    Sdk::Services::SecondaryAnalytics().CustomEvent("Revive", "wave=5;");
    Sdk::Services::SecondaryAnalytics().CustomEvent("Revive");
    Sdk::Services::SecondaryAnalytics().ProgressionEvent(Sdk::ProgressionStatus::Failed, "Level_fail", "Level4");
    // This test never calls TamberAds::Initialize itself, yet both ad calls after GameStarted must
    // reach the mediation fake.
    TamberAnalytics::GameStarted();
    TamberAds::LoadAds(TamberAdType::Rewarded);
    TamberAds::ShowRewarded("Revive", 4, nullptr);

    // The key is recorded by call name only and checked through its own field, while the user id
    // and the flag appear in the text. The number 4 given to ShowRewarded does not appear.
    EXPECT_THAT(sdk.mediation.calls, ElementsAre("SetSdkKey", "SetUserId(device-7)", "SetVerboseLogging(false)",
                                                 "Initialize", "LoadAd(Rewarded)", "ShowAd(Rewarded, Revive)"));
    EXPECT_EQ(sdk.mediation.sdkKey, "key");
    EXPECT_TRUE(sdk.mediation.IsInitialized());
    EXPECT_THAT(sdk.social.calls, ElementsAre("Start"));
    // The fake holds the callback until CompleteStart runs it, so the count goes from 0 to 1 only
    // there.
    EXPECT_EQ(socialDone, 0);
    EXPECT_TRUE(sdk.social.CompleteStart());
    EXPECT_EQ(socialDone, 1);
    EXPECT_THAT(sdk.attribution.calls, ElementsAre("Start"));
    ASSERT_EQ(sdk.attribution.configs.size(), 1u);
    EXPECT_EQ(sdk.attribution.configs[0].appToken, "token");
    EXPECT_EQ(sdk.attribution.configs[0].environment, Sdk::AttributionEnvironment::Production);
    EXPECT_TRUE(sdk.attribution.configs[0].allowSuppressLogLevel);
    EXPECT_TRUE(sdk.attribution.configs[0].sendInBackground);
    EXPECT_THAT(sdk.primaryAnalytics.calls, ElementsAre("Initialize", "DesignEvent(Revive:wave_5)"));
    EXPECT_THAT(sdk.secondaryAnalytics.calls,
                ElementsAre("Initialize", "CustomEvent(Revive, wave=5;)", "CustomEvent(Revive)",
                            "ProgressionEvent(Failed, Level_fail, Level4)"));
}

TEST(RecordingServices, StoreReviewOperationsWaitForTheTest)
{
    Sdk::RecordingServices sdk;
    Sdk::StoreReviewService& review = Sdk::Services::StoreReview();

    // Each request is completed before the next is made, so CompleteRequests reports 1 both times:
    // it counts the pending operations it finished, not all those made so far.
    const auto failing = review.RequestReviewFlow();
    EXPECT_EQ(sdk.storeReview.CompleteRequests(Sdk::ReviewError::Failed), 1u);
    const auto request = review.RequestReviewFlow();
    EXPECT_FALSE(request->isDone);
    EXPECT_EQ(sdk.storeReview.CompleteRequests(), 1u);
    // Stops the test here if there is no flow, since the next line dereferences the optional.
    ASSERT_TRUE(request->flow.has_value());
    const auto launch = review.LaunchReviewFlow(*request->flow);
    EXPECT_FALSE(launch->isDone);
    EXPECT_EQ(sdk.storeReview.CompleteLaunches(), 1u);

    EXPECT_TRUE(failing->isDone);
    EXPECT_EQ(failing->error, Sdk::ReviewError::Failed);
    EXPECT_FALSE(failing->flow.has_value());
    EXPECT_TRUE(launch->isDone);
    // The flow id is handed out by the fake, so the expected text is built from it instead of a
    // fixed number.
    EXPECT_THAT(sdk.storeReview.calls, ElementsAre("RequestReviewFlow", "RequestReviewFlow",
                                                   "LaunchReviewFlow(" + std::to_string(request->flow->id) + ")"));
}

// Installing fakes must not leak past the test: the previous services, listeners and adapter are gone.
TEST(RecordingServices, LeaveTheDesktopStandInsAndAFreshSuiteBehind)
{
    Sdk::DesktopMediationSdk outer;
    Sdk::Services::Install(Sdk::ServiceSet{&outer});
    int heard = 0;
    {
        Sdk::RecordingServices sdk;
        TamberAnalytics::Subscribe([&](const TamberEvent&, bool, const TamberTargets&) { ++heard; });
        TamberAds::Initialize();
        EXPECT_EQ(&Sdk::Services::Mediation(), &sdk.mediation);
    }
    // The listener would raise the count here if its subscription had outlived the inner scope.
    TamberAnalytics::LogEvent("After", nullptr);

    EXPECT_EQ(&Sdk::Services::Mediation(), &outer);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(TamberAdAdapter::instance, nullptr);
    // Must run before outer is destroyed, because the services still point at it.
    Sdk::Services::UseDesktop();
}
