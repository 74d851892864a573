#pragma once

#include "sdk/StoreReviewService.h"

#include <string>
#include <vector>

namespace Sdk
{

// The review service for tests: "RequestReviewFlow" and "LaunchReviewFlow(<id>)" in `calls`. Operations stay
// pending until the test completes them, so a test can make a request fail or overlap two flows.
class RecordingStoreReviewService final : public StoreReviewService
{
public:
    std::vector<std::string> calls;

    std::shared_ptr<const ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewFlowInfo& flow) override;
    void Tick(float /*unscaledDeltaSeconds*/) override {}

    // Completes every pending request: with a new flow each when `error` is None, else with that error.
    // Returns how many were completed.
    size_t CompleteRequests(ReviewError error = ReviewError::None);
    // Completes every pending launch; returns how many.
    size_t CompleteLaunches();

private:
    std::vector<std::shared_ptr<ReviewOperation>> _requests;
    std::vector<std::shared_ptr<ReviewOperation>> _launches;
    int _lastFlowId = 0;
};

} // namespace Sdk
