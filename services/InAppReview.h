#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "sdk/StoreReviewService.h"

#include <optional>

// Asks the app store for its in-app review prompt: request a review flow, then launch it, as a task on the
// frame loop. Each request cancels the one before it, so at most the newest flow is live; a cancelled flow
// ends at its next wait and launches nothing. The game learns nothing of the outcome and never waits for it.
// Main thread only.
class InAppReview
{
public:
    InAppReview() = delete;

    // Starts a new review flow and returns at once; the request goes to the store before this returns.
    static void TryGetReview();

    // Cancels the live flow and forgets the store service, so the next request reaches the service installed
    // then (the Application when it starts and ends, and tests).
    static void ResetForTests();

private:
    static Engine::Task<> StoreReviewFlow();

    // The store's review service, taken at the first request and kept for the rest of the run.
    static inline Sdk::StoreReviewService* _reviewManager = nullptr;
    // What the request of the live flow handed back, while it is being launched.
    static inline std::optional<Sdk::ReviewFlowInfo> _reviewInfo;
    // The source of the newest request; the first request finds one to cancel too.
    static inline Engine::CancellationTokenSource _cts;
};
