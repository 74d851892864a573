#pragma once

#include "engine/core/EnumNames.h"

#include <array>
#include <string_view>

namespace Sdk
{

enum class ProgressionStatus
{
    Started,
    Completed,
    Failed,
};

// The second analytics service: custom events (a name, optionally with a parameter text) and progression
// events (a status with an environment and a stage text).
class SecondaryAnalyticsService
{
public:
    virtual ~SecondaryAnalyticsService() = default;

    virtual void Initialize() = 0;
    virtual void CustomEvent(std::string_view name) = 0;
    virtual void CustomEvent(std::string_view name, std::string_view parameters) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view environment, std::string_view stage) = 0;
};

} // namespace Sdk

template <>
struct Engine::EnumNames<Sdk::ProgressionStatus>
{
    static constexpr std::array<std::string_view, 3> kNames{"Started", "Completed", "Failed"};
};
