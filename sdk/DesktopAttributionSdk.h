#pragma once

#include "sdk/AttributionSdk.h"

namespace Sdk
{

// The attribution SDK on the desktop: there is nothing to attribute, so starting it only reports the
// configuration (without the token) at the log level it asks for.
class DesktopAttributionSdk final : public AttributionSdk
{
public:
    void Start(const AttributionConfig& config) override;
    bool IsStarted() const { return _started; }

private:
    bool _started = false;
};

} // namespace Sdk
