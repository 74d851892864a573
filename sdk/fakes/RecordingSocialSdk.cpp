/*
 * Holds the start-up callback until the test completes the start.
 */
#include "sdk/fakes/RecordingSocialSdk.h"

#include <utility>

namespace Sdk
{

void RecordingSocialSdk::Start(std::function<void()> onStarted)
{
    calls.push_back("Start");
    _pending = true;
    _onStarted = std::move(onStarted);
}

bool RecordingSocialSdk::CompleteStart()
{
    if (!_pending)
    {
        return false;
    }
    _pending = false;
    started = true;
    // Moved to a local first, so a callback that calls Start again keeps its newly stored callback
    // and pending flag.
    std::function<void()> onStarted = std::move(_onStarted);
    _onStarted = nullptr;
    if (onStarted)
    {
        onStarted();
    }
    return true;
}

} // namespace Sdk
