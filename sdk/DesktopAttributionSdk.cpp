/*
 * Takes the first Start call and ignores later ones, even with a different configuration. A
 * missing token is logged as an error whatever the log level, since that check comes before the
 * level is looked at.
 */
#include "sdk/DesktopAttributionSdk.h"

#include "engine/core/Log.h"

namespace Sdk
{

void DesktopAttributionSdk::Start(const AttributionConfig& config)
{
    if (_started)
    {
        return;
    }
    _started = true;
    if (config.appToken.empty())
    {
        Engine::Log::Error("Attribution SDK: starting without an app token");
    }
    const bool suppressed = config.logLevel == AttributionLogLevel::Suppress && config.allowSuppressLogLevel;
    // Verbose, Debug and Info let the report through.
    if (suppressed || config.logLevel > AttributionLogLevel::Info)
    {
        return;
    }
    Engine::Log::Info(Engine::Format("Attribution SDK: started in {0}, sending in the background {1}",
                                     {Engine::EnumName(config.environment), config.sendInBackground ? "on" : "off"}));
}

} // namespace Sdk
