#pragma once

#include <cstdint>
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
    // Past this size the file becomes "analytics.jsonl.1" (one older file is kept) and a new one starts.
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    // Appends the line with the real time since start-up ("time", seconds) put first, after moving a full
    // file aside. A failed write is logged once, and again only after a write has worked in between; the
    // event is lost, the game goes on.
    static void Append(const nlohmann::ordered_json& line);

    // The size at which the file is moved aside (tests make it small); kMaxFileBytes until set.
    static void SetMaxFileBytesForTests(std::uintmax_t maxBytes);

    static std::filesystem::path Path();
};

} // namespace Sdk
