/*
 * Gives the SDK tests two scoped helpers, one redirecting the data folder and one collecting log
 * lines. Each changes a process-wide setting in its constructor and clears it in its destructor
 * instead of restoring an earlier value, so two of the same kind should not overlap.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// A fresh temporary folder that serves as the data folder while it lives.
class TemporaryDataFolder : public TemporaryFolder
{
public:
    TemporaryDataFolder() { Engine::DataFolder::SetOverride(Path()); }
    ~TemporaryDataFolder() { Engine::DataFolder::ClearOverride(); }

    // Blank lines inside the file are kept, but a final line break adds no extra entry: "a\nb\n"
    // gives two lines.
    std::vector<std::string> ReadLines(const std::string& name) const
    {
        std::istringstream in(Read(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }
};

// Every log line written while it lives, as "[error] text" and so on.
class CapturedLog
{
public:
    CapturedLog()
    {
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text)
                             { _lines.push_back(std::string(Prefix(level)) + std::string(text)); });
    }

    ~CapturedLog() { Engine::Log::SetSink(nullptr); }

    // The sink holds this object's address, so a copy would not receive any lines and its
    // destructor would remove the original's sink.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // This is the live list, so nothing may be logged while a caller loops over it.
    const std::vector<std::string>& Lines() const { return _lines; }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        for (const std::string& line : _lines)
        {
            if (line.starts_with(Prefix(Engine::LogLevel::Error)))
            {
                errors.push_back(line);
            }
        }
        return errors;
    }

private:
    static std::string_view Prefix(Engine::LogLevel level)
    {
        switch (level)
        {
        case Engine::LogLevel::Info:
            return "[info] ";
        case Engine::LogLevel::Warning:
            return "[warning] ";
        case Engine::LogLevel::Error:
            return "[error] ";
        }
        return "[?] ";
    }

    std::vector<std::string> _lines;
};
