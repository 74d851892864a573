/*
 * Checks the event stream that analytics listeners subscribe to. Each test subscribes lambdas that
 * turn what they receive into text, logs events through the static calls, and compares the
 * collected texts afterwards. The first test covers the order of listeners, the shared parameter
 * map and unsubscribing; the second covers how level calls differ from ordinary events.
 */
#include "sdk/TamberAnalytics.h"
#include "sdk/fakes/RecordingServices.h"

#include <gmock/gmock.h>
#include <string>
#include <variant>
#include <vector>

using ::testing::ElementsAre;

namespace
{

// Writes a map as key=value; pairs in its iteration order, so wave 5 and timestamp 99 give
// "wave=5;timestamp=99;". No map gives "null" and an empty map gives "", which keeps the two cases
// apart in the expectations.
std::string Describe(const Engine::ParamMap* parameters)
{
    if (parameters == nullptr)
    {
        return "null";
    }
    std::string text;
    for (const auto& [key, value] : *parameters)
    {
        text += key + "=";
        // A value that is not an int leaves just "key=;", so a wrong value type shows up as a
        // missing number.
        if (const int* number = std::get_if<int>(&value))
        {
            text += std::to_string(*number);
        }
        text += ";";
    }
    return text;
}

} // namespace

// The game's two forwarders rely on this: both see every event, in the order they subscribed, with the
// same parameter map, so a key the first removes is gone for the second.
TEST(TamberAnalyticsStream, ListenersSeeEveryEventInSubscriptionOrderOnTheSameMap)
{
    Sdk::RecordingServices sdk;
    std::vector<std::string> seen;
    const auto first = TamberAnalytics::Subscribe(
        [&](const TamberEvent& event, bool isUserAcquisition, const TamberTargets& targets)
        {
            // The text is built before the erase below, so the first listener still reports the
            // timestamp and only the second one misses it.
            seen.push_back("first " + event.name + " " + Describe(event.parameters) + (isUserAcquisition ? " ua" : "") +
                           " targets " + std::to_string(targets.size()));
            // Two of the events logged here come without a map, so the pointer has to be checked
            // before use.
            if (event.parameters != nullptr)
            {
                event.parameters->erase("timestamp");
            }
        });
    TamberAnalytics::Subscribe(
        [&](const TamberEvent& event, bool isUserAcquisition, const TamberTargets&) {
            seen.push_back("second " + event.name + " " + Describe(event.parameters) +
                           (isUserAcquisition ? " ua" : ""));
        });

    Engine::ParamMap shared{{"wave", 5}, {"timestamp", 99}};
    TamberAnalytics::LogEvent("Revive", &shared);
    TamberAnalytics::LogEvent("Install", nullptr, true);
    // Takes out only the listener behind this handle: TimeSpent is then seen by the second one
    // alone.
    TamberAnalytics::Unsubscribe(first);
    TamberAnalytics::LogEvent("TimeSpent", nullptr);

    EXPECT_THAT(seen,
                ElementsAre("first Revive wave=5;timestamp=99; targets 2", "second Revive wave=5;",
                            "first Install null ua targets 2", "second Install null ua", "second TimeSpent null"));
    // The caller's own map has lost the key as well, which shows that the listeners worked on it
    // directly and not on a copy.
    EXPECT_EQ(Describe(&shared), "wave=5;");
}

TEST(TamberAnalyticsStream, LevelCallsAreLevelEventsWithZoneAndAttempt)
{
    Sdk::RecordingServices sdk;
    struct Seen
    {
        std::string name;
        TamberEventKind kind;
        TamberLevelEventKind levelKind;
        std::string parameters;
    };
    std::vector<Seen> seen;
    TamberAnalytics::Subscribe(
        [&](const TamberEvent& event, bool, const TamberTargets&) {
            // The parameters are turned into text inside the callback because the event only
            // points at its map, which need not outlive the call.
            seen.push_back({event.name, event.kind, event.levelKind, Describe(event.parameters)});
        });

    TamberAnalytics::LevelStart(4, 1);
    TamberAnalytics::LevelComplete(4, 1);
    TamberAnalytics::LevelFail(5, 3);
    // An ordinary event with a level-like name stays Custom with no level kind, so the kind comes
    // from the call used and not from the name. Its empty map reads as "" where a missing one
    // would read "null".
    Engine::ParamMap empty;
    TamberAnalytics::LogEvent("LevelStart", &empty);

    struct Row
    {
        const char* name;
        TamberEventKind kind;
        TamberLevelEventKind levelKind;
        const char* parameters;
    };
    const std::vector<Row> expected{
        {"level_start", TamberEventKind::Level, TamberLevelEventKind::Start, "level=4;attempt=1;"},
        {"level_complete", TamberEventKind::Level, TamberLevelEventKind::Complete, "level=4;attempt=1;"},
        {"level_fail", TamberEventKind::Level, TamberLevelEventKind::Fail, "level=5;attempt=3;"},
        {"LevelStart", TamberEventKind::Custom, TamberLevelEventKind::None, ""},
    };
    // Stops before the loop, which indexes both lists by the same position.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(seen[i].name, expected[i].name);
        EXPECT_EQ(seen[i].kind, expected[i].kind);
        EXPECT_EQ(seen[i].levelKind, expected[i].levelKind);
        EXPECT_EQ(seen[i].parameters, expected[i].parameters);
    }
}
