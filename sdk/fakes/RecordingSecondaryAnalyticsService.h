#pragma once

#include "sdk/SecondaryAnalyticsService.h"

#include <string>
#include <vector>

namespace Sdk
{

// The second analytics service for tests: every call in `calls`: "Initialize", "CustomEvent(Revive)",
// "CustomEvent(Revive, wave=5;)", "ProgressionEvent(Failed, Level_fail, Level4)".
class RecordingSecondaryAnalyticsService final : public SecondaryAnalyticsService
{
public:
    std::vector<std::string> calls;

    void Initialize() override;
    void CustomEvent(std::string_view name) override;
    void CustomEvent(std::string_view name, std::string_view parameters) override;
    void ProgressionEvent(ProgressionStatus status, std::string_view environment, std::string_view stage) override;
};

} // namespace Sdk
