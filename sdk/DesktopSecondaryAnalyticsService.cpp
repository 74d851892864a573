/*
 * Turns each kind of event into a JSON line and passes it to Send, the single place that checks
 * for initialisation. Initialize writes its own line directly and only once.
 */
#include "sdk/DesktopSecondaryAnalyticsService.h"

#include "engine/core/Log.h"
#include "sdk/AnalyticsLogFile.h"

#include <string>

namespace Sdk
{

void DesktopSecondaryAnalyticsService::Initialize()
{
    if (_initialized)
    {
        return;
    }
    _initialized = true;
    AnalyticsLogFile::Append({{"service", "secondary"}, {"call", "initialize"}});
}

void DesktopSecondaryAnalyticsService::CustomEvent(std::string_view name)
{
    // Each inner pair begins with a string, which makes the JSON library build an object from the
    // list and not an array.
    Send({{"service", "secondary"}, {"call", "customEvent"}, {"name", name}});
}

void DesktopSecondaryAnalyticsService::CustomEvent(std::string_view name, std::string_view parameters)
{
    Send({{"service", "secondary"}, {"call", "customEvent"}, {"name", name}, {"parameters", parameters}});
}

void DesktopSecondaryAnalyticsService::ProgressionEvent(ProgressionStatus status, std::string_view environment,
                                                        std::string_view stage)
{
    Send({{"service", "secondary"},
          {"call", "progressionEvent"},
          {"status", std::string(Engine::EnumName(status))},
          {"environment", environment},
          {"stage", stage}});
}

// New event kinds should go through here to get the same check. Dropped lines are not kept for
// later.
void DesktopSecondaryAnalyticsService::Send(const nlohmann::ordered_json& line)
{
    if (!_initialized)
    {
        if (!_droppedReported)
        {
            _droppedReported = true;
            Engine::Log::Error("Secondary analytics: events sent before initialisation are dropped");
        }
        return;
    }
    AnalyticsLogFile::Append(line);
}

} // namespace Sdk
