/*
 * Drives the store review flow step by step against a recording store. `TryGetReview()` sends a
 * request at once; the rest runs as a task that moves on when the test completes the store's side
 * and steps a frame. The tests therefore alternate between completing requests or launches and
 * stepping frames, then compare the store's calls and the number of running tasks. They cover the
 * normal path, a newer request replacing an older one, and a failed request.
 */
#include "ServicesFixture.h"

#include "services/InAppReview.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace
{

using Calls = std::vector<std::string>;

class StoreReview : public ServicesTest
{
protected:
    // Counts every task on the main scheduler, not just review flows. It works as a flow count
    // because the fixture cancels all tasks before each test.
    size_t RunningFlows() const { return Engine::TaskScheduler::Main().runningCount(); }
};

TEST_F(StoreReview, AFlowIsLaunchedOnlyOnceTheStoreHandsItOut)
{
    InAppReview::TryGetReview();
    EXPECT_THAT(fakes.storeReview.calls, ElementsAre("RequestReviewFlow")) << "the request goes out at once";

    StepFrames(3);
    EXPECT_THAT(fakes.storeReview.calls, ElementsAre("RequestReviewFlow")) << "nothing to launch yet";

    // Completing the request only makes the answer available; the launch is checked after the next
    // frame, when the waiting task has had its turn.
    fakes.storeReview.CompleteRequests();
    StepFrames(1);
    EXPECT_THAT(fakes.storeReview.calls, ElementsAre("RequestReviewFlow", "LaunchReviewFlow(1)"));
    EXPECT_EQ(RunningFlows(), 1u) << "the flow waits for the launch to end";

    fakes.storeReview.CompleteLaunches();
    StepFrames(1);
    EXPECT_EQ(RunningFlows(), 0u);

    // Another attempt that reaches the review point asks again.
    InAppReview::TryGetReview();
    // The fake numbers the flows it hands out, so the second attempt must launch flow 2 and not
    // reuse flow 1.
    fakes.storeReview.CompleteRequests();
    StepFrames(1);
    EXPECT_THAT(fakes.storeReview.calls,
                ElementsAre("RequestReviewFlow", "LaunchReviewFlow(1)", "RequestReviewFlow", "LaunchReviewFlow(2)"));
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(StoreReview, ANewerRequestCancelsTheOlderFlow)
{
    struct Row
    {
        const char* name;
        // Plays one interleaving of requests, completions and frames. Each ends with the newest
        // flow launched but not completed, which the shared checks below depend on.
        std::function<void(Sdk::RecordingStoreReviewService&)> play;
        Calls expected;
    };
    const Row rows[] = {
        {"while the first waits for its request",
         [](Sdk::RecordingStoreReviewService& store)
         {
             // Both requests are open when the store answers, so it hands out flows 1 and 2
             // together. Only the second may be launched, even after two frames.
             InAppReview::TryGetReview();
             StepFrames(1);
             InAppReview::TryGetReview();
             store.CompleteRequests(); // flows 1 and 2
             StepFrames(2);
         },
         {"RequestReviewFlow", "RequestReviewFlow", "LaunchReviewFlow(2)"}},
        {"after the first request completed, before its frame",
         [](Sdk::RecordingStoreReviewService& store)
         {
             // Flow 1 is already available here, but no frame has run to launch it. The second
             // request must win over that pending answer.
             InAppReview::TryGetReview();
             store.CompleteRequests(); // flow 1
             InAppReview::TryGetReview();
             StepFrames(1);
             store.CompleteRequests(); // flow 2
             StepFrames(1);
         },
         {"RequestReviewFlow", "RequestReviewFlow", "LaunchReviewFlow(2)"}},
        {"while the first is launching",
         [](Sdk::RecordingStoreReviewService& store)
         {
             // Flow 1 has been launched and stays in the record; the newer request only takes over
             // from the task that was waiting for it to end.
             InAppReview::TryGetReview();
             store.CompleteRequests();
             StepFrames(1);
             InAppReview::TryGetReview();
             store.CompleteLaunches();
             store.CompleteRequests();
             StepFrames(1);
         },
         {"RequestReviewFlow", "LaunchReviewFlow(1)", "RequestReviewFlow", "LaunchReviewFlow(2)"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so tasks, the review state and the fake are all reset
        // between them. Assigning to the fake keeps the object in place and restarts its flow
        // numbers, so each row can count from 1.
        ResetEngine();
        InAppReview::ResetForTests();
        fakes.storeReview = {};

        row.play(fakes.storeReview);
        EXPECT_THAT(fakes.storeReview.calls, ElementsAreArray(row.expected));
        EXPECT_EQ(RunningFlows(), 1u) << "only the newest flow is live, waiting for its launch";

        // Ends the last launch and gives the task a frame to finish. The calls are compared again
        // to catch an older flow that launches only now.
        fakes.storeReview.CompleteLaunches();
        StepFrames(1);
        EXPECT_EQ(RunningFlows(), 0u);
        EXPECT_THAT(fakes.storeReview.calls, ElementsAreArray(row.expected)) << "nothing launched late";
    }
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(StoreReview, ARequestThatFailsLaunchesNothing)
{
    struct Row
    {
        const char* name;
        Sdk::ReviewError error;
        // The whole expected line, level prefix included, with the error's name in brackets.
        const char* warning;
    };
    const Row rows[] = {
        {"no review service", Sdk::ReviewError::NoService,
         "[warning] Store review: the store gave no review flow (NoService); nothing is launched"},
        {"request failed", Sdk::ReviewError::Failed,
         "[warning] Store review: the store gave no review flow (Failed); nothing is launched"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ResetEngine();
        InAppReview::ResetForTests();
        fakes.storeReview = {};
        // `Problems()` returns every warning captured so far, so without this the second row would
        // also see the warning of the first.
        log.Clear();

        InAppReview::TryGetReview();
        fakes.storeReview.CompleteRequests(row.error);
        // Steps more frames than a launch needs, so a late one would still be caught.
        StepFrames(3);

        EXPECT_THAT(fakes.storeReview.calls, ElementsAre("RequestReviewFlow"));
        EXPECT_EQ(RunningFlows(), 0u) << "the flow has ended";
        EXPECT_THAT(Problems(), ElementsAre(row.warning));

        // The next request is not held up by the failed one.
        InAppReview::TryGetReview();
        // The failed request used up no flow number, so this launch is flow 1.
        fakes.storeReview.CompleteRequests();
        StepFrames(1);
        EXPECT_THAT(fakes.storeReview.calls,
                    ElementsAre("RequestReviewFlow", "RequestReviewFlow", "LaunchReviewFlow(1)"));
    }
}

} // namespace
