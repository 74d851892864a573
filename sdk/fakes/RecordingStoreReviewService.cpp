/*
 * Hands out operations that the caller polls while this object keeps the writable side of the same
 * shared objects. Completing a batch fills them in place, so the caller sees the result through
 * the pointer it already has.
 */
#include "sdk/fakes/RecordingStoreReviewService.h"

#include <utility>

namespace Sdk
{

std::shared_ptr<const ReviewOperation> RecordingStoreReviewService::RequestReviewFlow()
{
    calls.push_back("RequestReviewFlow");
    _requests.push_back(std::make_shared<ReviewOperation>());
    return _requests.back();
}

std::shared_ptr<const ReviewOperation> RecordingStoreReviewService::LaunchReviewFlow(const ReviewFlowInfo& flow)
{
    calls.push_back("LaunchReviewFlow(" + std::to_string(flow.id) + ")");
    _launches.push_back(std::make_shared<ReviewOperation>());
    return _launches.back();
}

size_t RecordingStoreReviewService::CompleteRequests(ReviewError error)
{
    // Taking the whole list leaves none pending, so a second call without new requests returns 0.
    std::vector<std::shared_ptr<ReviewOperation>> due = std::move(_requests);
    _requests.clear();
    for (const std::shared_ptr<ReviewOperation>& operation : due)
    {
        operation->error = error;
        if (error == ReviewError::None)
        {
            // Only successful requests use up a number: after one failed batch, the first success
            // still gets id 1.
            operation->flow = ReviewFlowInfo{++_lastFlowId};
        }
        operation->isDone = true;
    }
    return due.size();
}

size_t RecordingStoreReviewService::CompleteLaunches()
{
    std::vector<std::shared_ptr<ReviewOperation>> due = std::move(_launches);
    _launches.clear();
    for (const std::shared_ptr<ReviewOperation>& operation : due)
    {
        operation->isDone = true;
    }
    return due.size();
}

} // namespace Sdk
