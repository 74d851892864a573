/*
 * Hands out operations that callers poll, and completes them on the next Tick. Service and caller
 * share each operation, so the result written here is seen there.
 */
#include "sdk/DesktopStoreReviewService.h"

#include "engine/core/Log.h"

#include <utility>

namespace Sdk
{

std::shared_ptr<const ReviewOperation> DesktopStoreReviewService::RequestReviewFlow()
{
    auto operation = std::make_shared<ReviewOperation>();
    _pending.push_back({operation, true});
    return operation;
}

std::shared_ptr<const ReviewOperation> DesktopStoreReviewService::LaunchReviewFlow(const ReviewFlowInfo& flow)
{
    auto operation = std::make_shared<ReviewOperation>();
    // Only ids already given out pass: when the last one is 2, flows 1 and 2 launch, while 0 and 3
    // fail at once without waiting for a Tick.
    if (flow.id <= 0 || flow.id > _lastFlowId)
    {
        Engine::Log::Error(Engine::Format("Store review: flow {0} was never handed out; nothing to launch",
                                          {std::to_string(flow.id)}));
        operation->error = ReviewError::Failed;
        operation->isDone = true;
        return operation;
    }
    Engine::Log::Info("Store review: the review prompt would show now (no store on the desktop)");
    _pending.push_back({operation, false});
    return operation;
}

void DesktopStoreReviewService::Tick(float /*unscaledDeltaSeconds*/)
{
    std::vector<Pending> due = std::move(_pending);
    _pending.clear();
    for (Pending& pending : due)
    {
        if (pending.isRequest)
        {
            // The flow is filled in before isDone is set, so a finished request carries its id.
            pending.operation->flow = ReviewFlowInfo{++_lastFlowId};
        }
        pending.operation->isDone = true;
    }
}

} // namespace Sdk
