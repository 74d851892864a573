#pragma once

#include "sdk/SocialSdk.h"

#include <string>
#include <vector>

namespace Sdk
{

// The social-network SDK for tests: "Start" in `calls`; the completion callback runs when the test calls
// `CompleteStart`.
class RecordingSocialSdk final : public SocialSdk
{
public:
    std::vector<std::string> calls;
    bool started = false;

    void Start(std::function<void()> onStarted) override;
    bool IsStarted() const override { return started; }
    void Tick(float /*unscaledDeltaSeconds*/) override {}

    // Finishes the start-up and runs the completion callback; false when no start is pending.
    bool CompleteStart();

private:
    bool _pending = false;
    std::function<void()> _onStarted;
};

} // namespace Sdk
