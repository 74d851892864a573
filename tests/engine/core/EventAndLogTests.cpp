/*
 * Checks events, text formatting and the log through their public calls. The event tests change
 * the listener list from inside a raise and compare which callbacks ran. The log tests change
 * settings that outlive a test (sink, minimum level, console, file), so each one sets them again
 * before it ends; a setting left behind would carry into the next test in the same process.
 */
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/io/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Engine;

TEST(Event, CallsListenersInOrderAndSkipsRemovedOnes)
{
    Event<int> event;
    std::vector<std::string> calls;
    EXPECT_FALSE(event.HasListeners());
    const auto first = event.Add([&](int v) { calls.push_back("first " + std::to_string(v)); });
    // Declared before the listener because the lambda captures it by reference: the id is filled
    // in when Add returns and read later, during the raise.
    Event<int>::ListenerId second = 0;
    second = event.Add(
        [&](int v)
        {
            calls.push_back("second " + std::to_string(v));
            event.Remove(second); // removing itself while raised
        });
    event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });
    event.Invoke(1);
    event.Remove(first);
    event.Invoke(2);
    // The second listener removes itself during raise 1, yet the third still gets that raise. By
    // raise 2 the first is gone as well, which leaves one call.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "third 1", "third 2"}));
}

TEST(Event, ListenerAddedWhileRaisedRunsFromTheNextRaise)
{
    Event<> event;
    int late = 0;
    // Every raise adds one more listener: the first raise leaves late at 0, the second runs the
    // one added before and adds another that has not run yet.
    event.Add([&] { event.Add([&] { ++late; }); });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(Format, ReplacesNumberedPlaceholders)
{
    EXPECT_EQ(Format("Cannot find enemy of type {0}!", {"Boss"}), "Cannot find enemy of type Boss!");
    EXPECT_EQ(Format("{1} then {0}, {2} stays", {"a", "b"}), "b then a, {2} stays");
}

TEST(Log, SinkSeesEveryLevel)
{
    std::vector<std::pair<LogLevel, std::string>> lines;
    Log::SetSink([&](LogLevel level, std::string_view message) { lines.emplace_back(level, std::string(message)); });
    // Set above Info on purpose: the sink must still receive the Info line, because the minimum
    // level does not filter what it sees.
    Log::SetMinimumLevel(LogLevel::Error);
    Log::Info("i");
    Log::Error("e");
    // The sink writes into a local vector, so it has to be detached before the test returns.
    Log::SetSink(nullptr);
    Log::SetMinimumLevel(LogLevel::Info);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, LogLevel::Info);
    EXPECT_EQ(lines[1].second, "e");
}

// A program whose stdout is its result (a benchmark's JSON) sends every line of the log to stderr.
TEST(Log, TheConsoleSettingDecidesWhereInfoLinesArePrinted)
{
    struct Row
    {
        const char* name;
        LogConsole console;
        bool infoOnStdout;
    };
    for (const Row& row :
         {Row{"split", LogConsole::Split, true}, Row{"all on stderr", LogConsole::StandardError, false}})
    {
        SCOPED_TRACE(row.name);
        Log::SetConsole(row.console);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Log::Info("the seed");
        Log::Error("a fault");
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        Log::SetConsole(LogConsole::Split);
        EXPECT_EQ(out.find("the seed") != std::string::npos, row.infoOnStdout);
        EXPECT_EQ(err.find("the seed") != std::string::npos, !row.infoOnStdout);
        EXPECT_EQ(out.find("a fault"), std::string::npos);
        EXPECT_NE(err.find("a fault"), std::string::npos);
    }
}

// The log file never grows past its limit by more than a line: a full file becomes "<file>.1", replacing the
// older one, when it is opened and when a line fills it.
TEST(Log, TheFileRotatesAtItsSizeLimitKeepingOneOlderFile)
{
    TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "game.log";
    // 64 characters and a newline make 65 bytes, already past the limit of 64 given to SetFile
    // below.
    folder.Write("game.log", std::string(64, 'x') + "\n");
    folder.Write("game.log.1", "oldest\n");
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);

    Engine::Log::SetFile(path, 64);
    EXPECT_EQ(folder.Read("game.log.1"), std::string(64, 'x') + "\n") << "a full file moves aside when opened";
    EXPECT_EQ(folder.Read("game.log"), "");

    Engine::Log::Error("first line of thirty bytes");  // 35 bytes with "[error] " and the newline
    Engine::Log::Error("second line, which fills it"); // 70 in all: past 64, so the file moves aside
    Engine::Log::Error("third");
    // An empty path takes the log off this file before the results are read back.
    Engine::Log::SetFile({});
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);

    EXPECT_EQ(folder.Read("game.log.1"), "[error] first line of thirty bytes\n[error] second line, which fills it\n");
    EXPECT_EQ(folder.Read("game.log"), "[error] third\n");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"game.log", "game.log.1"}));
}

} // namespace
