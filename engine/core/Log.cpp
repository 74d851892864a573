/*
 * Passes each line to the sink, then the console, then the file, using one shared state. Write and
 * the setters take the same mutex, so a changed setting applies between two lines and never within
 * one. Format stands apart: it fills in text and touches none of that state.
 */
#include "engine/core/Log.h"

#include "engine/io/File.h"

#include <fstream>
#include <iostream>
#include <mutex>

namespace Engine
{

namespace
{

struct LogState
{
    std::mutex mutex;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t maxBytes = Log::kMaxFileBytes;
    LogLevel minimum = LogLevel::Info;
    LogConsole console = LogConsole::Split;
    Log::Sink sink;
};

LogState& State()
{
    // Built on first use, so code that logs while other statics are still being initialised finds
    // it ready.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

// Opens the file for appending, moving it aside first when it is already full. Called with the lock held.
void OpenFile(LogState& state)
{
    File::RotateIfLarger(state.path, state.maxBytes);
    state.file.open(state.path, std::ios::app);
    if (!state.file.is_open())
    {
        std::cerr << "[error] cannot open the log file " << state.path.string() << '\n';
    }
}

} // namespace

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.sink)
    {
        // Runs ahead of the level test, so the sink also sees lines the minimum drops. The mutex
        // is held here and is not recursive: a sink must not call back into Log.
        state.sink(level, message);
    }
    if (level < state.minimum)
    {
        return;
    }
    std::ostream& out = level == LogLevel::Error || state.console == LogConsole::StandardError ? std::cerr : std::cout;
    out << "[" << LevelName(level) << "] " << message << '\n';
    if (state.file.is_open())
    {
        state.file << "[" << LevelName(level) << "] " << message << '\n';
        state.file.flush();
        // After an appending write the position is the end of the file, so bytes left by earlier
        // runs count towards the limit too.
        if (state.file.tellp() >= static_cast<std::streamoff>(state.maxBytes))
        {
            // Closed first because opening a stream that is still open fails.
            state.file.close();
            OpenFile(state);
        }
    }
}

void Log::SetFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open())
    {
        state.file.close();
    }
    state.path = path;
    state.maxBytes = maxBytes;
    // With the stream left closed, Write skips its file step and goes on printing to the console.
    if (path.empty())
    {
        return;
    }
    OpenFile(state);
}

void Log::SetConsole(LogConsole console)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console = console;
}

void Log::SetMinimumLevel(LogLevel level)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.minimum = level;
}

void Log::SetSink(Sink sink)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

// Goes through the pattern once. A brace counts as a placeholder only when nothing but digits
// stands before the next '}' and the number is below the count of values; otherwise the '{' is
// copied as it is. With one value, "{0} {1} {x}" has only its first placeholder replaced. Inserted
// values are not searched for placeholders.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string result;
    result.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = pattern[i];
        if (c == '{')
        {
            const size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1)
            {
                size_t index = 0;
                bool numeric = true;
                for (size_t k = i + 1; k < close; ++k)
                {
                    if (pattern[k] < '0' || pattern[k] > '9')
                    {
                        numeric = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(pattern[k] - '0');
                }
                if (numeric && index < values.size())
                {
                    result.append(*(values.begin() + index));
                    // The loop's own increment then steps past the '}'.
                    i = close;
                    continue;
                }
            }
        }
        result.push_back(c);
    }
    return result;
}

} // namespace Engine
