#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace Sdk
{

// Where the desktop analytics services deliver their events: one JSON object per line in
// "analytics.jsonl" in the data folder, appended in the order they are sent.
class AnalyticsLogFile
{
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Appends the line with the real time since start-up ("time", seconds) put first. A failed write is
    // logged once, and again only after a write has worked in between; the event is lost, the game goes on.
    static void Append(const nlohmann::ordered_json& line);

    static std::filesystem::path Path();
};

} // namespace Sdk
