#pragma once

#include "sdk/PrimaryAnalyticsService.h"

namespace Sdk
{

// Appends each design event to the analytics file. Events sent before `Initialize` are dropped (the first
// one is logged), as the real service ignores them.
class DesktopPrimaryAnalyticsService final : public PrimaryAnalyticsService
{
public:
    void Initialize() override;
    void DesignEvent(std::string_view text) override;

private:
    bool _initialized = false;
    bool _droppedReported = false;
};

} // namespace Sdk
