#pragma once

#include "engine/core/EnumNames.h"

#include <array>
#include <memory>
#include <optional>

namespace Sdk
{

enum class ReviewError
{
    None,
    NoService, // the store offers no review prompt here
    Failed,
};

// What a successful request hands back, to be launched.
struct ReviewFlowInfo
{
    int id = 0;
};

// An asynchronous operation of the store review service: `isDone` turns true on a later frame (poll it, e.g.
// with a wait-until); `error` and, for a request, `flow` are valid from then on.
struct ReviewOperation
{
    bool isDone = false;
    ReviewError error = ReviewError::None;
    std::optional<ReviewFlowInfo> flow;
};

// The store's in-app review service: request a review flow, then launch it. Whether a prompt really shows
// is the store's decision; the caller only learns when the launch is over.
class StoreReviewService
{
public:
    virtual ~StoreReviewService() = default;

    virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewFlowInfo& flow) = 0;

    // Advances the service by one frame of real time.
    virtual void Tick(float unscaledDeltaSeconds) = 0;
};

} // namespace Sdk

template <>
struct Engine::EnumNames<Sdk::ReviewError>
{
    static constexpr std::array<std::string_view, 3> kNames{"None", "NoService", "Failed"};
};
