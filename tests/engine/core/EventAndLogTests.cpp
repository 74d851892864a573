#include "engine/core/Event.h"
#include "engine/core/Log.h"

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
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "third 1", "third 2"}));
}

TEST(Event, ListenerAddedWhileRaisedRunsFromTheNextRaise)
{
    Event<> event;
    int late = 0;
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
    Log::SetMinimumLevel(LogLevel::Error);
    Log::Info("i");
    Log::Error("e");
    Log::SetSink(nullptr);
    Log::SetMinimumLevel(LogLevel::Info);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, LogLevel::Info);
    EXPECT_EQ(lines[1].second, "e");
}

} // namespace
