#include "services/InAppReview.h"

#include "engine/async/Awaitables.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "sdk/Services.h"

#include <functional>
#include <memory>

namespace
{

// The wait's predicate holds a plain pointer; the flow's own shared_ptr keeps the operation alive. (Trap: with
// g++ 12, a lambda that captures a shared_ptr inside a co_await expression is destroyed twice on resumption,
// which frees the operation under the flow.)
std::function<bool()> IsDone(const Sdk::ReviewOperation* operation)
{
    return [operation] { return operation->isDone; };
}

} // namespace

void InAppReview::TryGetReview()
{
    // 1.-2. The older flow stops at its next wait; its flow information is of no further use.
    _cts.Cancel();
    _cts = Engine::CancellationTokenSource{};
    _reviewInfo.reset();

    // 3. The store's review service, taken once for the rest of the run.
    if (_reviewManager == nullptr)
    {
        _reviewManager = &Sdk::Services::StoreReview();
    }

    // 4. Not waited for: play never waits for the store.
    Engine::TaskScheduler::Main().Start("InAppReview.StoreReviewFlow", StoreReviewFlow(), _cts.Token());
}

void InAppReview::ResetForTests()
{
    _cts.Cancel();
    _cts = Engine::CancellationTokenSource{};
    _reviewInfo.reset();
    _reviewManager = nullptr;
}

Engine::Task<> InAppReview::StoreReviewFlow()
{
    Sdk::StoreReviewService* manager = _reviewManager;

    // 1. Ask the store for a review flow. The operations are kept in non-const locals on purpose: g++ 12
    //    destroyed a const shared_ptr local of this coroutine across the wait below and read freed memory.
    std::shared_ptr<const Sdk::ReviewOperation> request = manager->RequestReviewFlow();
    if (request == nullptr)
    {
        Engine::Log::Error("Store review: the review service gave no request operation; nothing is launched");
        co_return;
    }
    co_await Engine::WaitUntil(IsDone(request.get()));

    // 2. No flow to launch: the flow ends here. Play goes on; the line only tells why no prompt came.
    if (request->error != Sdk::ReviewError::None || !request->flow)
    {
        const std::string_view reason =
            request->error != Sdk::ReviewError::None ? Engine::EnumName(request->error) : "no flow information";
        Engine::Log::Warning(
            Engine::Format("Store review: the store gave no review flow ({0}); nothing is launched", {reason}));
        co_return;
    }

    // 3.-4. Launch it; whatever the launch reports, the flow is over when it completes.
    _reviewInfo = request->flow;
    std::shared_ptr<const Sdk::ReviewOperation> launch = manager->LaunchReviewFlow(*_reviewInfo);
    if (launch == nullptr)
    {
        Engine::Log::Error("Store review: the review service gave no launch operation");
    }
    else
    {
        co_await Engine::WaitUntil(IsDone(launch.get()));
    }

    // 5.
    _reviewInfo.reset();
}
