#pragma once

#include <string_view>

namespace Sdk
{

// The first analytics service: events are single texts ("design events").
class PrimaryAnalyticsService
{
public:
    virtual ~PrimaryAnalyticsService() = default;

    virtual void Initialize() = 0;
    virtual void DesignEvent(std::string_view text) = 0;
};

} // namespace Sdk
