/*
 * Drives the desktop SDK services directly, without a game harness, and checks what they write to
 * the analytics file, what they log and on which tick a request ends. The analytics tests use a
 * temporary data folder and reset the clock, so that the time field reads 0.0. They compare whole
 * lines, so even a changed key order fails them.
 */
#include "SdkTestSupport.h"

#include "engine/core/Time.h"
#include "sdk/AnalyticsLogFile.h"
#include "sdk/DesktopPrimaryAnalyticsService.h"
#include "sdk/DesktopSecondaryAnalyticsService.h"
#include "sdk/DesktopSocialSdk.h"
#include "sdk/DesktopStoreReviewService.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

TEST(DesktopAnalytics, AppendsOneJsonLinePerEventInSendingOrder)
{
    TemporaryDataFolder folder;
    // This line must still come first at the end, which shows that a new run appends to the file
    // and does not replace it.
    folder.Write("analytics.jsonl", "{\"earlier\":\"run\"}\n");
    Engine::Time::Reset();
    CapturedLog log;
    Sdk::DesktopPrimaryAnalyticsService primary;
    Sdk::DesktopSecondaryAnalyticsService secondary;

    // Two early events but one logged error: the warning is given once, and neither event reaches
    // the file.
    primary.DesignEvent("too early");
    primary.DesignEvent("still too early");
    primary.Initialize();
    secondary.Initialize();
    primary.DesignEvent("Revive:level_analytics_2:wave_5");
    secondary.CustomEvent("Revive", "level_analytics=2;wave=5;");
    // Sent without parameters, so its line has no "parameters" key at all, not an empty one.
    secondary.CustomEvent("TimeSpent");
    secondary.ProgressionEvent(Sdk::ProgressionStatus::Completed, "Level_complete", "Level4");

    EXPECT_THAT(
        folder.ReadLines("analytics.jsonl"),
        ElementsAre(
            R"({"earlier":"run"})", R"({"time":0.0,"service":"primary","call":"initialize"})",
            R"({"time":0.0,"service":"secondary","call":"initialize"})",
            R"({"time":0.0,"service":"primary","call":"designEvent","text":"Revive:level_analytics_2:wave_5"})",
            R"({"time":0.0,"service":"secondary","call":"customEvent","name":"Revive","parameters":"level_analytics=2;wave=5;"})",
            R"({"time":0.0,"service":"secondary","call":"customEvent","name":"TimeSpent"})",
            R"({"time":0.0,"service":"secondary","call":"progressionEvent","status":"Completed","environment":"Level_complete","stage":"Level4"})"));
    EXPECT_THAT(log.Errors(), ElementsAre("[error] Primary analytics: events sent before initialisation are dropped"));
}

TEST(DesktopAnalytics, TheFileRotatesAtItsSizeLimitKeepingOneOlderFile)
{
    TemporaryDataFolder folder;
    // Rotation has to replace this older file: its line is missing from what is expected below.
    folder.Write("analytics.jsonl.1", "{\"oldest\":1}\n");
    Engine::Time::Reset();
    CapturedLog log;
    // The size is compared before a write, not after it. One line is under 100 bytes, so "a" is
    // still added and takes the file past the limit; only "b" finds it full and starts a new one.
    Sdk::AnalyticsLogFile::SetMaxFileBytesForTests(100);
    Sdk::DesktopPrimaryAnalyticsService primary;
    primary.Initialize();     // one line of 52 bytes
    primary.DesignEvent("a"); // 60 more: the file holds 112 now
    primary.DesignEvent("b"); // the full file moves aside first
    // The limit is shared by the whole process, so it is put back for the tests that follow.
    Sdk::AnalyticsLogFile::SetMaxFileBytesForTests(Sdk::AnalyticsLogFile::kMaxFileBytes);

    EXPECT_THAT(folder.ReadLines("analytics.jsonl.1"),
                ElementsAre(R"({"time":0.0,"service":"primary","call":"initialize"})",
                            R"({"time":0.0,"service":"primary","call":"designEvent","text":"a"})"));
    EXPECT_THAT(folder.ReadLines("analytics.jsonl"),
                ElementsAre(R"({"time":0.0,"service":"primary","call":"designEvent","text":"b"})"));
}

TEST(DesktopAsyncServices, FinishOnTheNextFrame)
{
    CapturedLog log;
    Sdk::DesktopSocialSdk social;
    int socialDone = 0;
    social.Start([&] { ++socialDone; });
    Sdk::DesktopStoreReviewService review;
    const auto request = review.RequestReviewFlow();
    // A flow that was never handed out still gives a request to poll, which ends with Failed and
    // one logged error.
    const auto unknown = review.LaunchReviewFlow(Sdk::ReviewFlowInfo{7});

    EXPECT_EQ(socialDone, 0);
    EXPECT_FALSE(request->isDone);
    social.Tick(0.016f);
    review.Tick(0.016f);
    // A second tick after completion, to show that the callback does not run again.
    social.Tick(0.016f);
    EXPECT_EQ(socialDone, 1);
    EXPECT_TRUE(social.IsStarted());
    // These two stop the test early, as the flow is dereferenced below.
    ASSERT_TRUE(request->isDone);
    ASSERT_TRUE(request->flow.has_value());
    EXPECT_EQ(request->error, Sdk::ReviewError::None);

    // Launching is a request of its own and needs another tick, although the flow is ready.
    const auto launch = review.LaunchReviewFlow(*request->flow);
    EXPECT_FALSE(launch->isDone);
    review.Tick(0.016f);
    EXPECT_TRUE(launch->isDone);
    EXPECT_EQ(launch->error, Sdk::ReviewError::None);
    EXPECT_TRUE(unknown->isDone);
    EXPECT_EQ(unknown->error, Sdk::ReviewError::Failed);
    EXPECT_THAT(log.Errors(), ElementsAre("[error] Store review: flow 7 was never handed out; nothing to launch"));
}
