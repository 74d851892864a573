#pragma once

#include "sdk/PrimaryAnalyticsService.h"

#include <string>
#include <vector>

namespace Sdk
{

// The first analytics service for tests: every call in `calls` ("Initialize", "DesignEvent(Revive:wave_5)").
class RecordingPrimaryAnalyticsService final : public PrimaryAnalyticsService
{
public:
    std::vector<std::string> calls;

    void Initialize() override { calls.push_back("Initialize"); }
    void DesignEvent(std::string_view text) override { calls.push_back("DesignEvent(" + std::string(text) + ")"); }
};

} // namespace Sdk
