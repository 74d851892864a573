/*
 * Routes the engine's log into a list that a test can compare with expected text. The constructor
 * installs a sink that appends to the list, the destructor removes it, and Describe turns the
 * stored entries into plain strings for matching.
 */
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

// Records every log line while it lives.
class LogCapture
{
public:
    struct Line
    {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture()
    {
        // The sink holds a pointer to this object, which is why copying is deleted and why the
        // destructor has to remove it.
        Engine::Log::SetSink(
            [this](Engine::LogLevel level, std::string_view text) {
                // The text is copied, as the view need not stay valid after the call.
                _lines.push_back({level, std::string(text)});
            });
    }

    // No earlier sink is brought back, so captures cannot be nested: when an inner one ends, an
    // outer one receives nothing more.
    ~LogCapture() { Engine::Log::SetSink(nullptr); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

inline const char* LevelText(Engine::LogLevel level)
{
    switch (level)
    {
    case Engine::LogLevel::Info:
        return "info";
    case Engine::LogLevel::Warning:
        return "warning";
    case Engine::LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the three enumerators; the switch has no default.
    return "?";
}

// One line per entry, "[level] text", so a mismatch prints readably.
inline std::vector<std::string> Describe(const std::vector<LogCapture::Line>& lines)
{
    std::vector<std::string> described;
    for (const LogCapture::Line& line : lines)
    {
        described.push_back(std::string("[") + LevelText(line.level) + "] " + line.text);
    }
    return described;
}
