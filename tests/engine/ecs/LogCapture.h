/*
 * Installs itself as the log sink for as long as it lives and keeps a copy of each message above
 * Info level, so a test can count the complaints that a call caused.
 */
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

// Collects the warning and error lines logged during its lifetime.
class LogCapture
{
public:
    LogCapture()
    {
        Engine::Log::SetSink(
            [this](Engine::LogLevel level, std::string_view message)
            {
                if (level != Engine::LogLevel::Info)
                {
                    lines.emplace_back(message);
                }
            });
    }
    ~LogCapture() { Engine::Log::SetSink(nullptr); }
    // The sink captured this object's address: a copy would collect nothing, yet its destructor
    // would clear the sink.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};
