/*
 * Writes one line for the first Initialize and one for each design event after it. Earlier events
 * are discarded, not queued, and a flag keeps the error to one per object.
 */
#include "sdk/DesktopPrimaryAnalyticsService.h"

#include "engine/core/Log.h"
#include "sdk/AnalyticsLogFile.h"

namespace Sdk
{

void DesktopPrimaryAnalyticsService::Initialize()
{
    if (_initialized)
    {
        return;
    }
    _initialized = true;
    AnalyticsLogFile::Append({{"service", "primary"}, {"call", "initialize"}});
}

void DesktopPrimaryAnalyticsService::DesignEvent(std::string_view text)
{
    if (!_initialized)
    {
        if (!_droppedReported)
        {
            _droppedReported = true;
            Engine::Log::Error("Primary analytics: events sent before initialisation are dropped");
        }
        return;
    }
    AnalyticsLogFile::Append({{"service", "primary"}, {"call", "designEvent"}, {"text", text}});
}

} // namespace Sdk
