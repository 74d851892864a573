#pragma once

#include "sdk/SecondaryAnalyticsService.h"

#include <nlohmann/json.hpp>

namespace Sdk
{

// Appends each custom and progression event to the analytics file. Events sent before `Initialize` are
// dropped (the first one is logged), as the real service ignores them.
class DesktopSecondaryAnalyticsService final : public SecondaryAnalyticsService
{
public:
    void Initialize() override;
    void CustomEvent(std::string_view name) override;
    void CustomEvent(std::string_view name, std::string_view parameters) override;
    void ProgressionEvent(ProgressionStatus status, std::string_view environment, std::string_view stage) override;

private:
    void Send(const nlohmann::ordered_json& line);

    bool _initialized = false;
    bool _droppedReported = false;
};

} // namespace Sdk
