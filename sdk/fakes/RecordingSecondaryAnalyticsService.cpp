/*
 * Appends one line of text per call, in call order, so a test can compare whole strings and check
 * their sequence.
 */
#include "sdk/fakes/RecordingSecondaryAnalyticsService.h"

namespace Sdk
{

void RecordingSecondaryAnalyticsService::Initialize()
{
    calls.push_back("Initialize");
}

void RecordingSecondaryAnalyticsService::CustomEvent(std::string_view name)
{
    calls.push_back("CustomEvent(" + std::string(name) + ")");
}

void RecordingSecondaryAnalyticsService::CustomEvent(std::string_view name, std::string_view parameters)
{
    // Empty parameters still leave the comma, as in "CustomEvent(Revive, )", which tells this
    // overload apart from the one that takes a name alone.
    calls.push_back("CustomEvent(" + std::string(name) + ", " + std::string(parameters) + ")");
}

void RecordingSecondaryAnalyticsService::ProgressionEvent(ProgressionStatus status, std::string_view environment,
                                                          std::string_view stage)
{
    calls.push_back("ProgressionEvent(" + std::string(Engine::EnumName(status)) + ", " + std::string(environment) +
                    ", " + std::string(stage) + ")");
}

} // namespace Sdk
