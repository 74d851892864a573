/*
 * Checks how one suite event is turned into the call each analytics service receives. The main
 * test runs a table of events through the primary forwarder and then the secondary one, on the
 * same parameter map, and compares the recorded calls and the keys left in the map. Two shorter
 * tests look at the secondary forwarder on its own and at the key removal by itself. The
 * expectations depend on parameter maps keeping the order in which keys were added.
 */
#include "ServicesFixture.h"

#include "engine/core/ParamMap.h"
#include "sdk/TamberAnalytics.h"
#include "services/Analytics.h"
#include "simulation/state/GameEnums.h"

#include <gmock/gmock.h>

#include <optional>

using ::testing::ElementsAreArray;

namespace
{

using Calls = std::vector<std::string>;
using Keys = std::vector<std::string>;

// Gives the keys in the map's own order, so a comparison checks the order as well as which keys
// are left.
Keys KeysOf(const Engine::ParamMap& map)
{
    Keys keys;
    for (const auto& [key, value] : map)
    {
        keys.push_back(key);
    }
    return keys;
}

// The suite's bookkeeping keys, written out here on their own so a misspelt key in the game shows.
Engine::ParamMap AllRemovedKeys()
{
    // The values cover int, float, bool, text, long long and double, so removal has to work by key
    // whatever type the value has.
    return {{"timestamp", 1},
            {"timeInApp", 2.5f},
            {"sequenceId", 3},
            {"debug", true},
            {"additionalData", std::string("x")},
            {"isTutorial", false},
            {"store", std::string("store")},
            {"userTutorial", 0},
            {"userMissionID", 4},
            {"userMissionName", std::string("m")},
            {"userLevelNum", 5},
            {"userLevel", 6},
            {"userXP", 7LL},
            {"currentSoftBalance", 8},
            {"currentHardBalance", 9},
            {"userScore", 10.0},
            {"buildVersion", std::string("1.0")},
            {"abCohort", std::string("b")}};
}

// Takes the first map by value and returns the changed copy, leaving both arguments as they were.
// New keys go to the end; a key already present would keep its place and take the new value.
Engine::ParamMap With(Engine::ParamMap map, const Engine::ParamMap& more)
{
    for (const auto& [key, value] : more)
    {
        map[key] = value;
    }
    return map;
}

class AnalyticsForwarding : public ServicesTest
{
};

// Both forwarders send nothing for a user-acquisition event, for an event without a map and for
// one with an empty name. The rest reach the primary service as a design event, and the secondary
// one as either a custom or a progression event.
TEST_F(AnalyticsForwarding, EachServiceGetsItsOwnFormOfAnEvent)
{
    struct Row
    {
        const char* name;
        std::string eventName;
        // An empty map is a different case from none: with an empty map the event is still sent by
        // its name alone, with none it is dropped.
        std::optional<Engine::ParamMap> parameters; // none: the event has no map
        TamberEventKind kind;
        // Start, Complete and Fail select a progression event on the secondary service. Restart
        // does not, and goes out as a custom event like any other.
        TamberLevelEventKind levelKind;
        bool userAcquisition;
        // One text: the name, then key_value parts joined by colons, so wave 5 on Revive gives
        // "Revive:wave_5". An empty or absent value leaves the key without its underscore. A map
        // that held only removed keys still leaves the colon, as in "Nuke:", while a map that was
        // empty from the start gives the bare name.
        Calls primary;
        // Name and parameters stay separate here, each pair written as key=value; even when the
        // value is empty, as in "Name=;". When no parameters are left after the primary forwarder,
        // the call carries the name alone.
        Calls secondary;
        // Events that are sent lose their bookkeeping keys. Events that are dropped keep theirs,
        // so timestamp is still expected in the user-acquisition and empty-name rows.
        Keys keysLeft; // the event's map afterwards
    };
    const TamberEventKind custom = TamberEventKind::Custom;
    const TamberEventKind level = TamberEventKind::Level;
    const TamberLevelEventKind none = TamberLevelEventKind::None;
    // The value kinds row fixes the number format for both services: 1.0f becomes 1, 0.1f stays
    // 0.1, 1e20 becomes 1e+20, and booleans are written True and False. The progression names are
    // spelled unevenly (Level_Start, but Level_fail and Level_complete) and are compared letter by
    // letter, so evening them out in the game fails these rows.
    const Row rows[] = {
        {"two parameters",
         "Revive",
         Engine::ParamMap{{"level_analytics", 2}, {"wave", 5}},
         custom,
         none,
         false,
         {"DesignEvent(Revive:level_analytics_2:wave_5)"},
         {"CustomEvent(Revive, level_analytics=2;wave=5;)"},
         {"level_analytics", "wave"}},
        {"an empty map",
         "TimeSpent",
         Engine::ParamMap{},
         custom,
         none,
         false,
         {"DesignEvent(TimeSpent)"},
         {"CustomEvent(TimeSpent)"},
         {}},
        {"only removed keys",
         "Nuke",
         Engine::ParamMap{{"timestamp", 17}, {"debug", true}},
         custom,
         none,
         false,
         {"DesignEvent(Nuke:)"},
         {"CustomEvent(Nuke)"},
         {}},
        {"every removed key among others, the rest in the order they were added",
         "Upgrade_rv",
         With(AllRemovedKeys(), {{"wave", 3}, {"Level", 2}}),
         custom,
         none,
         false,
         {"DesignEvent(Upgrade_rv:wave_3:Level_2)"},
         {"CustomEvent(Upgrade_rv, wave=3;Level=2;)"},
         {"wave", "Level"}},
        {"an empty text",
         "LevelFail",
         Engine::ParamMap{{"Level", 3}, {"Name", std::string()}},
         custom,
         none,
         false,
         {"DesignEvent(LevelFail:Level_3:Name)"},
         {"CustomEvent(LevelFail, Level=3;Name=;)"},
         {"Level", "Name"}},
        {"an absent value and enumeration values by their names",
         "HeroUpgrade",
         Engine::ParamMap{{"Level", 4},
                          {"Type", CharacterWeaponType::ump},
                          {"Mode", UpgradeType::damage},
                          {"Name", Engine::ParamValue()}},
         custom,
         none,
         false,
         {"DesignEvent(HeroUpgrade:Level_4:Type_ump:Mode_damage:Name)"},
         {"CustomEvent(HeroUpgrade, Level=4;Type=ump;Mode=damage;Name=;)"},
         {"Level", "Type", "Mode", "Name"}},
        {"value kinds",
         "Kinds",
         Engine::ParamMap{{"a", 7},
                          {"b", -3},
                          {"c", 9000000000LL},
                          {"d", 0.1f},
                          {"e", 1.0f},
                          {"f", 2.5},
                          {"g", 1e20},
                          {"h", true},
                          {"i", false},
                          {"j", std::string("Soldier")}},
         custom,
         none,
         false,
         {"DesignEvent(Kinds:a_7:b_-3:c_9000000000:d_0.1:e_1:f_2.5:g_1e+20:h_True:i_False:j_Soldier)"},
         {"CustomEvent(Kinds, a=7;b=-3;c=9000000000;d=0.1;e=1;f=2.5;g=1e+20;h=True;i=False;j=Soldier;)"},
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        {"level failure at zone 4",
         "level_fail",
         Engine::ParamMap{{"level", 9}, {"attempt", 1}},
         level,
         TamberLevelEventKind::Fail,
         false,
         {"DesignEvent(level_fail:level_9:attempt_1)"},
         {"ProgressionEvent(Failed, Level_fail, Level4)"},
         {"level", "attempt"}},
        {"level start",
         "level_start",
         Engine::ParamMap{{"level", 1}, {"timestamp", 5}},
         level,
         TamberLevelEventKind::Start,
         false,
         {"DesignEvent(level_start:level_1)"},
         {"ProgressionEvent(Started, Level_Start, Level4)"},
         {"level"}},
        {"level complete",
         "level_complete",
         Engine::ParamMap{},
         level,
         TamberLevelEventKind::Complete,
         false,
         {"DesignEvent(level_complete)"},
         {"ProgressionEvent(Completed, Level_complete, Level4)"},
         {}},
        {"another level kind is an ordinary event",
         "level_restart",
         Engine::ParamMap{{"level", 9}},
         level,
         TamberLevelEventKind::Restart,
         false,
         {"DesignEvent(level_restart:level_9)"},
         {"CustomEvent(level_restart, level=9;)"},
         {"level"}},
        {"user acquisition",
         "Install",
         Engine::ParamMap{{"timestamp", 1}, {"wave", 2}},
         custom,
         none,
         true,
         {},
         {},
         {"timestamp", "wave"}},
        {"user-acquisition level failure",
         "level_fail",
         Engine::ParamMap{{"level", 9}},
         level,
         TamberLevelEventKind::Fail,
         true,
         {},
         {},
         {"level"}},
        {"no parameter map", "Revive", std::nullopt, custom, none, false, {}, {}, {}},
        {"level failure without a map",
         "level_fail",
         std::nullopt,
         level,
         TamberLevelEventKind::Fail,
         false,
         {},
         {},
         {}},
        {"an empty name",
         "",
         Engine::ParamMap{{"timestamp", 1}, {"wave", 2}},
         custom,
         none,
         false,
         {},
         {},
         {"timestamp", "wave"}},
    };

    // The progression stage comes from this saved number and not from the event: the level failure
    // row carries level 9, and its stage must still read Level4.
    SaveFile::instance().analyticLevel = 4;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The fakes live through the whole loop and each row compares complete call lists, so the
        // calls of the row before have to go first.
        fakes.primaryAnalytics.calls.clear();
        fakes.secondaryAnalytics.calls.clear();
        // The forwarders change the map through the event's pointer, so each row works on its own
        // copy. That copy must outlive both calls and is read again for the keys left over.
        std::optional<Engine::ParamMap> parameters = row.parameters;
        const TamberEvent event{row.eventName, parameters ? &*parameters : nullptr, row.kind, row.levelKind};

        // As the suite's stream calls them: the same record, first forwarder first.
        Analytics::LogPrimaryAnalyticsEvent(event, row.userAcquisition, {});
        // Swapping the two calls would change results: in the Nuke row the secondary service gets
        // the name alone only because the map is already empty when its forwarder runs.
        Analytics::LogSecondaryAnalyticsEvent(event, row.userAcquisition, {});

        EXPECT_THAT(fakes.primaryAnalytics.calls, ElementsAreArray(row.primary));
        EXPECT_THAT(fakes.secondaryAnalytics.calls, ElementsAreArray(row.secondary));
        EXPECT_THAT(parameters ? KeysOf(*parameters) : Keys{}, ElementsAreArray(row.keysLeft));
    }
}

TEST_F(AnalyticsForwarding, TheSecondServiceAloneSendsAnEmptyParameterTextWhenOnlyRemovedKeysWereLeft)
{
    // Only the first forwarder normally clears the map before the second sees it; on its own the second one
    // clears it too and sends the (empty) text of what is left.
    Engine::ParamMap parameters{{"timestamp", 1}, {"abCohort", std::string("a")}};
    Analytics::LogSecondaryAnalyticsEvent({"Nuke", &parameters, TamberEventKind::Custom, TamberLevelEventKind::None},
                                          false, {});
    // The comma with nothing after it is the recorded form of the call with two arguments and an
    // empty text, as opposed to "CustomEvent(Nuke)" for the call with the name alone.
    EXPECT_THAT(fakes.secondaryAnalytics.calls, ElementsAreArray(Calls{"CustomEvent(Nuke, )"}));
    EXPECT_TRUE(parameters.empty());
}

TEST_F(AnalyticsForwarding, ClearEventsRemovesExactlyTheFixedKeys)
{
    // The three added keys are near misses: userLevelName starts with the removed key userLevel,
    // and Timestamp differs from timestamp only in its capital. Matching by prefix or ignoring
    // case would remove them too.
    Engine::ParamMap parameters = With(AllRemovedKeys(), {{"Level", 2}, {"userLevelName", 3}, {"Timestamp", 4}});
    Analytics::ClearEvents({"Any", &parameters, TamberEventKind::Custom, TamberLevelEventKind::None});
    EXPECT_THAT(KeysOf(parameters), ElementsAreArray(Keys{"Level", "userLevelName", "Timestamp"}));
}

} // namespace
