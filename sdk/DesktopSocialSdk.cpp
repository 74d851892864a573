/*
 * Start only stores the callback; the next Tick marks the SDK started and runs it.
 */
#include "sdk/DesktopSocialSdk.h"

#include <utility>

namespace Sdk
{

void DesktopSocialSdk::Start(std::function<void()> onStarted)
{
    if (_starting || _started)
    {
        return;
    }
    _starting = true;
    _onStarted = std::move(onStarted);
}

void DesktopSocialSdk::Tick(float /*unscaledDeltaSeconds*/)
{
    if (!_starting)
    {
        return;
    }
    _starting = false;
    _started = true;
    // Moved out and cleared before the call, so the member holds nothing while the callback runs.
    std::function<void()> onStarted = std::move(_onStarted);
    _onStarted = nullptr;
    if (onStarted)
    {
        onStarted();
    }
}

} // namespace Sdk
