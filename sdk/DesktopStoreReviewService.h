#pragma once

#include "sdk/StoreReviewService.h"

#include <vector>

namespace Sdk
{

// The review service on the desktop, where there is no store: a request succeeds on the next frame, and a
// launch logs that the prompt would show and is done on the next frame. Launching a flow this service did
// not hand out fails.
class DesktopStoreReviewService final : public StoreReviewService
{
public:
    std::shared_ptr<const ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewFlowInfo& flow) override;
    void Tick(float unscaledDeltaSeconds) override;

private:
    struct Pending
    {
        std::shared_ptr<ReviewOperation> operation;
        bool isRequest = false;
    };

    std::vector<Pending> _pending;
    int _lastFlowId = 0;
};

} // namespace Sdk
