/*
 * Plays a level to its end, or changes its coins, and checks what is left behind: analytics
 * events, panels, joystick, kill counts and the save file. Each case writes level content, builds
 * a LevelGame, starts it and calls the GameManager, either directly or through ReportingSystem
 * from inside a frame. The save record is a shared singleton: values that the start must see are
 * set before Start, the others after it. Results are read both from live objects and from the
 * decoded file, which tells memory and disk apart.
 */
#include "LevelFlowTestSupport.h"

#include "building/BonusManager.h"
#include "engine/core/Time.h"
#include "engine/ecs/System.h"
#include "engine/ecs/World.h"
#include "flow/Joystick.h"
#include "flow/LosePanel.h"
#include "flow/UpgradesPanel.h"
#include "flow/WinPanel.h"
#include "simulation/EnemyCounter.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/state/MoneySO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAreArray;

// Stands in for the damage handling: in the late group, once, it runs what the test gives it, so reports
// arrive from an entity system's main-thread code in the order that system makes them.
class ReportingSystem final : public Engine::System
{
public:
    // Set by a test before a frame; finding it empty afterwards proves that the system ran.
    std::function<void()> report;

protected:
    void OnUpdate() override
    {
        if (report)
        {
            // Moved out and cleared before the call: a moved-from std::function has unspecified
            // content, and clearing it first means that a new report set by the callback is kept
            // for the next update.
            std::function<void()> once = std::move(report);
            report = nullptr;
            once();
        }
    }
};

const RecordedEvent kLevelStart{"LevelStart", {{"Analytics", 3}}};
const RecordedEvent kSuiteLevelStart{"level_start", {{"level", 3}, {"attempt", 2}}};
// The 2.5 seconds stepped before the end, rounded to the even 2.
const RecordedEvent kTimeSpent{"TimeSpent", {{"Level", 3}, {"Seconds", 2}}};

// `pointEvent` is "KilledPoint" after OnLose(true) and "DestroyedPoint" after OnLose(false). Both
// attempt numbers are the one just played, 2, although the file holds 3 afterwards. "Level 0.0" is
// the name the content gives to level 0 of list 0.
std::vector<RecordedEvent> LossEvents(const char* pointEvent)
{
    return {kLevelStart,
            kSuiteLevelStart,
            {"LevelFail", {{"Analytics", 3}, {"Name", std::string("Level 0.0")}}},
            kTimeSpent,
            {pointEvent, {{"Level", 3}, {"Subwave", 4}}},
            {"level_fail", {{"level", 3}, {"attempt", 2}}}};
}

// A win has no point event. It too reports the zone and attempt just played, 3 and 2, while the
// file moves on to zone 4, attempt 1.
std::vector<RecordedEvent> WinEvents()
{
    return {kLevelStart,
            kSuiteLevelStart,
            {"LevelComplete", {{"Analytics", 3}}},
            kTimeSpent,
            {"level_complete", {{"level", 3}, {"attempt", 2}}}};
}

// Zone 3, attempt 2, resumed at wave 1 subwave 0 (9 enemies counted as killed, 18 to go) as subwave 4.
void SaveResumableAttempt()
{
    SaveFile& save = SaveFile::instance();
    // Wave 0 holds 3 + 2 + 4 = 9 enemies and wave 1 holds 5 + 6 + 7 = 18, which gives the split
    // between killed and remaining.
    save.wavesave = 1;
    save.level = 0;
    save.analyticLevel = 3;
    save.levelAttempt = 2;
    save.gameData.wave = 1;
    save.gameData.subWave = 0;
    save.gameData.currentSubWave = 4;
    // Saved so that an empty "_upgrades" later shows that the end of the level cleared it.
    save.SetUpgrade(UpgradeType::fireRate);
    // A failure here returns from this helper only; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(save.SaveToDefaultPath());
}

// The first ending reported must stand: later losses, wins and kills may add to the kill counts
// but not to the events, the panels or the save.
TEST(LevelEnd, IsDecidedOnce)
{
    using Managers::GameManager;
    enum class Outcome
    {
        Won,
        Lost,
    };
    struct Row
    {
        const char* name;
        std::function<void(GameManager&)> beforeFrame; // between frames
        std::function<void(GameManager&)> inFrame;     // from an entity system, in one frame
        // Expected:
        Outcome outcome;
        std::vector<RecordedEvent> events;
        // Includes the 9 kills restored from the save, whereas `counted` holds only those reported
        // during the test: 27 against 18 when the whole rest is killed.
        int killed;
        int counted;
    };
    // In the last row 9 + 17 = 26 is one short of the total, the next kill reaches 27 and wins,
    // and two more still count, giving 29 and 20. The OnWin after that must not log a second set
    // of events.
    const std::vector<Row> rows{
        {"a loss, then kills reaching the total", [](GameManager& m) { m.OnLose(true); },
         [](GameManager& m) { m.OnEnemyKilled(18); }, Outcome::Lost, LossEvents("KilledPoint"), 27, 18},
        {"the hero and the last enemy die in one frame", nullptr,
         [](GameManager& m)
         {
             m.OnLose(true);
             m.OnEnemyKilled(18);
         },
         Outcome::Lost, LossEvents("KilledPoint"), 27, 18},
        {"the base is destroyed, then the hero dies", nullptr,
         [](GameManager& m)
         {
             m.OnLose(false);
             m.OnLose(true);
         },
         Outcome::Lost, LossEvents("DestroyedPoint"), 9, 0},
        {"a win, then a loss", [](GameManager& m) { m.OnEnemyKilled(18); }, [](GameManager& m) { m.OnLose(false); },
         Outcome::Won, WinEvents(), 27, 18},
        {"kills short of the total, then the rest, then more", [](GameManager& m) { m.OnEnemyKilled(17); },
         [](GameManager& m)
         {
             m.OnEnemyKilled(1);
             m.OnEnemyKilled(2);
             m.OnWin();
         },
         Outcome::Won, WinEvents(), 29, 20},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteLevelContent(content);
        LevelGame level(content);
        // Has to come before Start, which loads the scene from the record as it stands.
        SaveResumableAttempt();
        ReportingSystem& reports = level.game.world().LateSimulationGroup().Add<ReportingSystem>();
        level.Start();
        GameManager& manager = level.manager();
        // Sets the number that the point event is expected to carry as "Subwave".
        manager.Level()->SpawnManager()->SetCurrentSubwaveForTests(4);
        Joystick* joystick = level.Find<Joystick>();
        UpgradesPanel* upgrades = level.Find<UpgradesPanel>();
        UI::WinPanel* winPanel = level.FindAt<UI::WinPanel>("UI/Win");
        UI::LosePanel* losePanel = level.FindAt<UI::LosePanel>("UI/Lose");
        BonusManager* bonuses = BonusManager::instance.Get();
        ASSERT_TRUE(joystick && upgrades && winPanel && losePanel && bonuses);
        std::vector<bool> joystickReports;
        joystick->OnSetActive.Add([&](bool active) { joystickReports.push_back(active); });
        // A non-zero input, so that the zero found after the end is a real change.
        joystick->input = {0.5f, 0.5f};
        ASSERT_EQ(manager.enemiesKilled(), 9);

        level.game.StepFrame(2.5f); // 2.5 s of play: "Seconds" 2, halves to even
        if (row.beforeFrame)
        {
            row.beforeFrame(manager);
        }
        // Captures by reference, which holds because the report runs inside the next StepFrame,
        // while the row and the manager still exist.
        reports.report = [&] { row.inFrame(manager); };
        // A frame of zero length runs the systems without adding to the 2.5 seconds played.
        level.game.StepFrame(0.0f);

        ASSERT_FALSE(reports.report) << "the reporting system ran";
        const bool won = row.outcome == Outcome::Won;
        EXPECT_TRUE(manager.finish());
        // Matches the whole list in order, so a repeated or extra event fails as well as a missing
        // one.
        EXPECT_THAT(level.analytics.events, ElementsAreArray(row.events));
        EXPECT_EQ(manager.enemiesKilled(), row.killed);
        EXPECT_EQ(level.Find<EnemyCounter>()->amount(), row.counted) << "the counter hears every kill";
        EXPECT_EQ(winPanel->showRequested(), won) << "the win panel opens after its delay";
        EXPECT_EQ(losePanel->gameObject().activeSelf(), !won) << "the lose panel opens at once";
        EXPECT_FALSE(bonuses->gameObject().activeSelf()) << "the bonus buttons are hidden";
        EXPECT_FALSE(joystick->gameObject().activeSelf());
        EXPECT_EQ(joystick->input, glm::vec2(0.0f));
        // One entry, even in the rows that report more than one ending.
        EXPECT_EQ(joystickReports, std::vector<bool>{false});
        EXPECT_FALSE(upgrades->gameObject().activeSelf()) << "the upgrade cards give way to the end panel";

        const nlohmann::ordered_json file = SavedFile(level.game.dataFolder());
        // A win moves from level 0 to 1, from zone 3 to 4 and back to attempt 1; a loss keeps
        // level and zone and raises the attempt from 2 to 3.
        EXPECT_EQ(file["level"], won ? 1 : 0);
        EXPECT_EQ(file["analyticLevel"], won ? 4 : 3);
        EXPECT_EQ(file["levelAttempt"], won ? 1 : 3);
        EXPECT_EQ(file["gameData"]["wave"], 0) << "the attempt is over";
        EXPECT_EQ(file["gameData"]["currentSubWave"], 0);
        EXPECT_TRUE(file["_upgrades"].empty());
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(level.game.errors().empty()) << level.game.errors().front();
    }
}

TEST(LevelEnd, KillsOfZeroOrLessChangeNothing)
{
    TestContent content;
    WriteLevelContent(content);
    LevelGame level(content);
    SaveFile::instance().wavesave = 1;
    SaveFile::instance().gameData.wave = 2; // past the last wave: every enemy counts as killed already
    level.Start();
    Managers::GameManager& manager = level.manager();
    ASSERT_EQ(manager.enemiesKilled(), kScheduleEnemies);

    // With 27 of 27 already counted, comparing the total after either of these calls would end the
    // level.
    manager.OnEnemyKilled(0);
    manager.OnEnemyKilled(-3);

    EXPECT_FALSE(manager.finish()) << "the total is reached, but nobody died";
    EXPECT_EQ(manager.enemiesKilled(), kScheduleEnemies);
    EXPECT_EQ(level.Find<EnemyCounter>()->amount(), 0) << "the counter is not told either";

    // Brings the count to 28, above the total, so the win must not depend on hitting 27 exactly.
    manager.OnEnemyKilled(1);

    EXPECT_TRUE(manager.finish());
    EXPECT_EQ(level.Find<EnemyCounter>()->amount(), 1);
}

// Counters that come from a save may already sit at the int limit: the end of a level holds them there
// instead of wrapping round to a negative zone or attempt.
TEST(LevelEnd, SavedCountersAtTheLimitStayThere)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Row
    {
        const char* name;
        bool win;
        int analyticLevel;
        int levelAttempt;
        // Expected in the file:
        int savedAnalyticLevel;
        int savedLevelAttempt;
    };
    // Each row puts the counter that its ending raises at the limit. The other one behaves as
    // usual: a win resets attempt 5 to 1, and a loss leaves zone 2 alone.
    for (const Row& row : {
             Row{"a win in the last zone", true, kMax, 5, kMax, 1},
             Row{"a loss on the last attempt", false, 2, kMax, 2, kMax},
         })
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteLevelContent(content);
        LevelGame level(content);
        level.Start();
        SaveFile& save = SaveFile::instance();
        // Set after Start, in the record that the end of the level updates and writes out.
        save.analyticLevel = row.analyticLevel;
        save.levelAttempt = row.levelAttempt;

        if (row.win)
        {
            level.manager().OnWin();
        }
        else
        {
            level.manager().OnLose(true);
        }

        const nlohmann::ordered_json file = SavedFile(level.game.dataFolder());
        EXPECT_EQ(file["analyticLevel"], row.savedAnalyticLevel);
        EXPECT_EQ(file["levelAttempt"], row.savedLevelAttempt);
    }
}

TEST(LevelEnd, TimeSpentCountsRealSecondsRoundedHalfToEven)
{
    struct Row
    {
        const char* name;
        std::vector<float> frames;
        float timeScale;
        int seconds;
    };
    // The halves fall on both sides of an even number, since 0.5 and 2.5 go down while 1.5 and 3.5
    // go up; rounding halves always up or always down would fail some rows. The frame lengths are
    // exact in binary, so their sums land exactly on the half.
    for (const Row& row : {
             Row{"nothing played", {}, 1.0f, 0},
             Row{"half a second rounds down to even 0", {0.5f}, 1.0f, 0},
             Row{"1.5 rounds up to even 2", {1.0f, 0.5f}, 1.0f, 2},
             Row{"2.5 rounds down to even 2", {2.5f}, 1.0f, 2},
             Row{"3.5 rounds up to even 4", {3.0f, 0.25f, 0.25f}, 1.0f, 4},
             Row{"2.75 rounds to 3", {2.75f}, 1.0f, 3},
             Row{"paused time counts", {1.25f, 1.25f}, 0.0f, 2},
         })
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteLevelContent(content);
        LevelGame level(content);
        level.Start();
        // A scale of 0 stands for a paused game: two frames of 1.25 s still have to add up to 2.5
        // and report 2.
        Engine::Time::SetTimeScale(row.timeScale);
        for (const float seconds : row.frames)
        {
            level.game.StepFrame(seconds);
        }

        level.manager().OnLose(false);

        const std::vector<RecordedEvent>& events = level.analytics.events;
        const auto timeSpent = std::find_if(events.begin(), events.end(),
                                            [](const RecordedEvent& event) { return event.name == "TimeSpent"; });
        // Stops the test before the end iterator would be dereferenced.
        ASSERT_NE(timeSpent, events.end());
        // The level is 1 because this test leaves the zone at its starting value.
        EXPECT_EQ(timeSpent->parameters, (Engine::ParamMap{{"Level", 1}, {"Seconds", row.seconds}}));
    }
}

TEST(LevelCoins, AddMoneyChangesTheCoinsInMemoryOnly)
{
    TestContent content;
    WriteLevelContent(content);
    LevelGame level(content);
    level.Start();
    // The same asset that the scene's GameManager has as its "_money", so the listener hears the
    // manager's changes.
    MoneySO* coins = level.game.assets().Load<MoneySO>("coins").asset;
    int changes = 0;
    coins->onValueChanged.Add([&] { ++changes; });

    level.manager().AddMoney(0);
    level.manager().AddMoney(12);
    level.manager().AddMoney(-2);

    EXPECT_EQ(coins->value(), 10);
    EXPECT_EQ(changes, 2) << "an amount of 0 is no change";
    EXPECT_EQ(SaveFile::instance().bottles, 10);
    EXPECT_EQ(SavedFile(level.game.dataFolder())["bottles"], 0) << "the file waits for the next save moment";
}

TEST(LevelCoins, AddMoneyStopsAtTheIntLimits)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Row
    {
        const char* name;
        int coins;
        int amount;
        int expected;
    };
    // Plain int addition would overflow in the first three rows, which is undefined behaviour:
    // kMax - 3 + 10 lies 7 above the top and kMin + 2 - 10 lies 8 below the bottom. The last row
    // stays in range and shows that the limit does not disturb ordinary sums.
    for (const Row& row :
         {Row{"coins at the top gain nothing", kMax, 1, kMax}, Row{"a large gain stops at the top", kMax - 3, 10, kMax},
          Row{"a large loss stops at the bottom", kMin + 2, -10, kMin},
          Row{"below the limit it adds exactly", kMax - 10, 4, kMax - 6}})
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteLevelContent(content);
        LevelGame level(content);
        level.Start();
        MoneySO* coins = level.game.assets().Load<MoneySO>("coins").asset;
        coins->SetValue(row.coins);

        level.manager().AddMoney(row.amount);

        EXPECT_EQ(coins->value(), row.expected);
        // The save record has to hold the limited value too, not just the coins asset.
        EXPECT_EQ(SaveFile::instance().bottles, row.expected);
    }
}

} // namespace
