#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

// Where the log's lines are printed, besides the log file.
enum class LogConsole
{
    Split,         // info and warnings to stdout, errors to stderr
    StandardError, // every line to stderr: a program whose stdout is its result (a benchmark's table)
};

// The engine's log. Info and warnings go to stdout, errors to stderr (unless SetConsole says otherwise);
// every line also goes to the log file once one is set (the game sets it in the data folder at start-up).
class Log
{
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // A log file past this size becomes "<file>.1" (one older file is kept) and a new one is started.
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    // Appends every later line to this file, rotated at `maxBytes` (when it is opened, and whenever a line
    // takes it past the size). An empty path closes it. A file that cannot be opened is reported on stderr
    // and logging goes on without it.
    static void SetFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxFileBytes);

    // Where lines are printed from now on; Split until set.
    static void SetConsole(LogConsole console);

    // Lines below this level are dropped (tests quieten the info lines).
    static void SetMinimumLevel(LogLevel level);

    // One observer of every line, called before it is printed; tests use it to capture messages.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
};

// Replaces {0}, {1}, ... in a pattern with the given values, as the game's log texts are written.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace Engine
