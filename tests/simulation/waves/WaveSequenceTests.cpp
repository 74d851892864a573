/*
 * Plays spawn schedules through a level and checks which subwaves start, which enemies appear and
 * what is saved. A test builds a WaveGame from JSON, fills the save when the case resumes an
 * attempt, calls Start and then steps 0.25 s frames, while subwave starts and spawns are gathered
 * with their game-clock times. A subwave start moves the manager's number and the counter text on,
 * and stores its zero-based position in the save while the level is undecided. Save data has to be
 * in place before Start, which works out the enemies already counted as killed.
 */
#include "WaveTestSupport.h"

#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "simulation/state/SaveFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace WaveTests;
using ::testing::ElementsAreArray;

// ---- the schedule played ----

TEST(WaveSequence, NumbersSubwavesFromOneAcrossWavesAndSpawnsEveryEventAfterItsDelays)
{
    struct Row
    {
        const char* name;
        std::string schedule;
        // Each start reads as number, seconds to the next start, enemies, wave index, subwave
        // index and game time of the start.
        std::vector<SubwaveStart> starts;
        std::vector<Spawned> spawned;
        std::string finalText;
        // Zero-based position of the last subwave started, unlike the number in the counter, which
        // runs on across waves: in the first case number 3 is saved as wave 1, subwave 0.
        int savedWave;
        int savedSubwave;
    };
    // In the first case subwave 1 lasts 2 + 1 + 0.5 = 3.5 s, so subwave 2 starts at 3.75; that one
    // lasts 1 plus its wave's 3, so subwave 3 starts at 7.75. Events that name no enemyType are
    // expected as Regular.
    const std::vector<Row> rows{
        {"two waves",
         R"({"type": "EnemySpawnData", "waves": [
            {"subwaves": [
                {"spawnEvents": [
                    {"spawnerPosition": "TopLeft", "enemyType": "Regular", "amountOfEnemies": 2, "delayAfterSpawn": 1},
                    {"spawnerPosition": "TopRight", "enemyType": "Fast", "amountOfEnemies": 1, "delayAfterSpawn": 0.5}],
                 "delayAfterSubwave": 2},
                {"spawnEvents": [{"spawnerPosition": "BottomLeft", "amountOfEnemies": 1}], "delayAfterSubwave": 1}],
             "delayAfterWave": 3},
            {"subwaves": [
                {"spawnEvents": [{"spawnerPosition": "TopLeft", "enemyType": "Fast", "amountOfEnemies": 3}],
                 "delayAfterSubwave": 4}]}]})",
         // Each subwave's time runs to the next start; the second ends its wave and adds the wave's delay.
         {{1, 3.5f, 3, 0, 0, 0.25}, {2, 4.0f, 1, 0, 1, 3.75}, {3, 4.0f, 3, 1, 0, 7.75}},
         // A group's enemies come 0.1 s apart, so one per frame of 0.25 s.
         {{"Regular", "TopLeft", 0.25},
          {"Regular", "TopLeft", 0.5},
          {"Fast", "TopRight", 1.25},
          {"Regular", "BottomLeft", 3.75},
          {"Fast", "TopLeft", 7.75},
          {"Fast", "TopLeft", 8.0},
          {"Fast", "TopLeft", 8.25}},
         "3/3",
         1,
         0},
        {"an empty wave and an empty subwave",
         R"({"type": "EnemySpawnData", "waves": [
            {"subwaves": [], "delayAfterWave": 2},
            {"subwaves": [
                {"spawnEvents": [], "delayAfterSubwave": 1.5},
                {"spawnEvents": [{"spawnerPosition": "TopRight", "amountOfEnemies": 1}]}],
             "delayAfterWave": 0.5}]})",
         // The empty wave only waits; the empty subwave still takes a number, with 0 enemies.
         {{1, 1.5f, 0, 1, 0, 2.25}, {2, 0.5f, 1, 1, 1, 3.75}},
         {{"Regular", "TopRight", 3.75}},
         "2/2",
         1,
         1},
        {"two groups at one corner",
         R"({"type": "EnemySpawnData", "waves": [{"subwaves": [{"spawnEvents": [
            {"spawnerPosition": "TopLeft", "enemyType": "Regular", "amountOfEnemies": 3, "delayAfterSpawn": 0.25},
            {"spawnerPosition": "TopLeft", "enemyType": "Fast", "amountOfEnemies": 2}]}]}]})",
         {{1, 0.25f, 5, 0, 0, 0.25}},
         // The second group starts while the first is still appearing.
         {{"Regular", "TopLeft", 0.25},
          {"Fast", "TopLeft", 0.5},
          {"Regular", "TopLeft", 0.5},
          {"Fast", "TopLeft", 0.75},
          {"Regular", "TopLeft", 0.75}},
         "1/1",
         0,
         0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        WaveGame level({.schedule = row.schedule});
        level.Start();

        // This reaches far past the last expected spawn at 8.25, so an extra start or enemy would
        // show up.
        level.PlayUntil(20.0);

        EXPECT_THAT(level.starts, ElementsAreArray(row.starts));
        // Enemies of different groups can appear in one frame, so the list is compared in sorted
        // order; the expected rows put Fast before Regular at equal times.
        EXPECT_THAT(level.SpawnedSorted(), ElementsAreArray(row.spawned));
        EXPECT_EQ(level.spawnManager()->currentSubwave(), static_cast<int>(row.starts.size()))
            << "the number stays at the last subwave";
        EXPECT_EQ(level.counterText(), row.finalText) << "the counter follows the subwave starts";
        const SaveFile::MidGameSave& saved = SaveFile::instance().gameData;
        EXPECT_EQ(saved.wave, row.savedWave);
        EXPECT_EQ(saved.subWave, row.savedSubwave);
        EXPECT_TRUE(level.game.errors().empty()) << level.game.errors().front();
    }
}

// 4 subwaves in wave 0, 3 in wave 1; the last one (subwave 7) has two events.
constexpr const char* kSevenSubwaves = R"({"type": "EnemySpawnData", "waves": [
    {"subwaves": [
        {"spawnEvents": [{"spawnerPosition": "TopLeft", "amountOfEnemies": 1}], "delayAfterSubwave": 1},
        {"spawnEvents": [{"spawnerPosition": "TopLeft", "amountOfEnemies": 1}], "delayAfterSubwave": 1},
        {"spawnEvents": [{"spawnerPosition": "TopLeft", "amountOfEnemies": 1}], "delayAfterSubwave": 1},
        {"spawnEvents": [{"spawnerPosition": "TopLeft", "amountOfEnemies": 1}], "delayAfterSubwave": 1}]},
    {"subwaves": [
        {"spawnEvents": [{"spawnerPosition": "TopLeft", "enemyType": "Fast", "amountOfEnemies": 1}],
         "delayAfterSubwave": 1},
        {"spawnEvents": [{"spawnerPosition": "TopRight", "enemyType": "Fast", "amountOfEnemies": 1}],
         "delayAfterSubwave": 1},
        {"spawnEvents": [
            {"spawnerPosition": "TopLeft", "amountOfEnemies": 2, "delayAfterSpawn": 0.5},
            {"spawnerPosition": "BottomLeft", "enemyType": "Fast", "amountOfEnemies": 1}],
         "delayAfterSubwave": 1}]}]})";

// The rows show when the wait applies: at a later saved number, or at number 1 once a shop was
// bought. Otherwise play begins in the first frame, as in a fresh level.
TEST(WaveSequence, AResumedAttemptWaitsFiveSecondsAndPlaysTheSavedSubwaveAgainUnderItsNumber)
{
    struct Row
    {
        const char* name;
        int wave;
        int subWave;
        int currentSubWave;
        bool boughtShop;
        // Expected:
        int killedAtSetUp;
        std::string textAfterFirstFrame;
        SubwaveStart first;
        std::vector<Spawned> spawnedByIt;
    };
    // In the second row, 4 subwaves of wave 0 and 2 of wave 1 lie before the saved position, with
    // one enemy each, which gives 6 killed and number 7. It starts at 5.25, after the wait, and
    // lasts 0.5 + 1 = 1.5 s.
    for (const Row& row : {
             Row{"a fresh level", 0, 0, 0, false, 0, "1/7", {1, 1.0f, 1, 0, 0, 0.25}, {{"Regular", "TopLeft", 0.25}}},
             Row{"resumed at wave 1 subwave 2, number 7",
                 1,
                 2,
                 7,
                 false,
                 6,
                 "7/7",
                 {7, 1.5f, 3, 1, 2, 5.25},
                 {{"Regular", "TopLeft", 5.25}, {"Regular", "TopLeft", 5.5}, {"Fast", "BottomLeft", 5.75}}},
             Row{"saved at number 1 with nothing bought",
                 0,
                 0,
                 1,
                 false,
                 0,
                 "1/7",
                 {1, 1.0f, 1, 0, 0, 0.25},
                 {{"Regular", "TopLeft", 0.25}}},
             Row{"saved at number 1 after buying a shop",
                 0,
                 0,
                 1,
                 true,
                 0,
                 "1/7",
                 {1, 1.0f, 1, 0, 0, 5.25},
                 {{"Regular", "TopLeft", 5.25}}},
         })
    {
        SCOPED_TRACE(row.name);
        WaveGame level({.schedule = kSevenSubwaves});
        SaveFile& save = SaveFile::instance();
        save.wavesave = 1;
        // The position and the number are saved separately: wave and subWave say what to play,
        // currentSubWave says which number it carries.
        save.gameData.wave = row.wave;
        save.gameData.subWave = row.subWave;
        save.gameData.currentSubWave = row.currentSubWave;
        if (row.boughtShop)
        {
            // The purchase alone separates this row from the one before it, and it moves the first
            // start from 0.25 to 5.25.
            save.gameData.SetShopLevel(UpgradeMode::car);
        }
        level.Start();
        // Read before any frame is stepped, so the count comes from the saved position and the
        // schedule, not from enemies killed in play.
        EXPECT_EQ(Managers::GameManager::instance->enemiesKilled(), row.killedAtSetUp)
            << "the enemies scheduled before the saved position count as killed";

        // In the rows that wait, no subwave has started after this frame, yet the number and the
        // text already show the saved one.
        level.game.StepFrames(1);
        EXPECT_EQ(level.spawnManager()->currentSubwave(), row.first.subwave)
            << "the saved number holds through the wait";
        EXPECT_EQ(level.counterText(), row.textAfterFirstFrame);
        // The margin of 0.75 s covers the subwave's last enemy, at most 0.5 s after its start, and
        // ends before the next start, which is at least 1 s after it.
        level.PlayUntil(row.first.at + 0.75);

        ASSERT_FALSE(level.starts.empty()) << "no subwave started";
        EXPECT_EQ(level.starts.front(), row.first);
        EXPECT_THAT(level.SpawnedSorted(), ElementsAreArray(row.spawnedByIt));
        EXPECT_TRUE(level.game.errors().empty()) << level.game.errors().front();
    }
}

TEST(WaveSequence, StandsStillWhileGameTimeIsStopped)
{
    // Subwave 1 lasts 1 + 1 s, so the second one starts at 2.25; resumed from the save, it starts
    // at 5.25 instead.
    constexpr const char* kSchedule = R"({"type": "EnemySpawnData", "waves": [{"subwaves": [
        {"spawnEvents": [{"spawnerPosition": "TopLeft", "amountOfEnemies": 3, "delayAfterSpawn": 1}],
         "delayAfterSubwave": 1},
        {"spawnEvents": [{"spawnerPosition": "TopRight", "enemyType": "Fast", "amountOfEnemies": 1}]}]}]})";
    struct Row
    {
        const char* name;
        int savedSubwave;
        int savedNumber;
        std::vector<Spawned> spawned; // on the game clock, as if there had been no pause
    };
    for (const Row& row : {
             Row{"during the schedule",
                 0,
                 0,
                 {{"Regular", "TopLeft", 0.25},
                  {"Regular", "TopLeft", 0.5},
                  {"Regular", "TopLeft", 0.75},
                  {"Fast", "TopRight", 2.25}}},
             Row{"during the resume wait", 1, 2, {{"Fast", "TopRight", 5.25}}},
         })
    {
        SCOPED_TRACE(row.name);
        WaveGame level({.schedule = kSchedule});
        SaveFile::instance().wavesave = 1;
        SaveFile::instance().gameData.subWave = row.savedSubwave;
        SaveFile::instance().gameData.currentSubWave = row.savedNumber;
        level.Start();
        // One frame puts the first row in the middle of a group, with one of three enemies out,
        // and the second row inside its wait, before any start.
        level.game.StepFrames(1);
        const size_t startsBefore = level.starts.size();
        const size_t spawnedBefore = TestEnemy::spawned.size();
        const float fillBefore = level.counterFill();
        const float waveTimeBefore = level.counter()->waveTime();

        // Frames still run at time scale 0 and only game time stands still, so anything driven by
        // real time or by the frame count would show below.
        Engine::Time::SetTimeScale(0.0f);
        level.game.StepFrames(40); // 10 s of real time
        EXPECT_EQ(level.starts.size(), startsBefore);
        EXPECT_EQ(TestEnemy::spawned.size(), spawnedBefore) << "not even the 0.1 s gaps of a group run on";
        EXPECT_EQ(level.counterFill(), fillBefore);
        EXPECT_EQ(level.counter()->waveTime(), waveTimeBefore);

        Engine::Time::SetTimeScale(1.0f);
        // PlayUntil goes by game time, so the 10 s of the stop do not use up any of this stretch.
        level.PlayUntil(10.0);
        EXPECT_THAT(level.SpawnedSorted(), ElementsAreArray(row.spawned));
    }
}

// ---- faults the schedule survives ----

TEST(WaveSequence, AnEventWithoutSpawnerOrTemplateIsLoggedAndSkippedAndTheScheduleKeepsItsTime)
{
    struct Row
    {
        const char* name;
        std::string badEvent;
        std::string theme;
        // Expected:
        std::string error;
        // Errors are logged per event, not per enemy: a bad event asking for 2 enemies logs one,
        // while the theme without a list logs one for each of the three events.
        int errors;
        std::vector<Spawned> spawned;
    };
    // The good event comes at 1.25 because the failed one before it still uses up its
    // delayAfterSpawn of 1 s.
    const std::vector<Spawned> goodOnes{{"Regular", "TopLeft", 1.25}, {"Fast", "TopRight", 2.25}};
    for (const Row& row : {
             Row{"no spawner at the corner", R"("spawnerPosition": "BottomRight", "enemyType": "Regular")", "zombie",
                 "Cannot find spawner with position BottomRight", 1, goodOnes},
             Row{"no template of the kind", R"("spawnerPosition": "TopLeft", "enemyType": "Boss")", "zombie",
                 "Cannot find enemy of type Boss!", 1, goodOnes},
             Row{"no list for the level's theme",
                 R"("spawnerPosition": "TopLeft", "enemyType": "Regular")",
                 "robot",
                 "no enemy list for the level's theme robot",
                 3,
                 {}},
         })
    {
        SCOPED_TRACE(row.name);
        // badEvent is spliced into an object already opened, so it holds bare fields with no
        // braces and no trailing comma.
        WaveGame level({.schedule = R"({"type": "EnemySpawnData", "waves": [{"subwaves": [
                            {"spawnEvents": [{)" +
                                    row.badEvent +
                                    R"(, "amountOfEnemies": 2, "delayAfterSpawn": 1},
                                {"spawnerPosition": "TopLeft", "enemyType": "Regular", "amountOfEnemies": 1}],
                             "delayAfterSubwave": 1},
                            {"spawnEvents": [{"spawnerPosition": "TopRight", "enemyType": "Fast",
                                              "amountOfEnemies": 1}]}]}]})",
                        .theme = row.theme});
        level.Start();

        level.PlayUntil(5.0);

        // The same starts are expected in each row: the first still announces 3 enemies, 2 of them
        // from the bad event, and runs its full 1 + 1 s. The figures come from the schedule and
        // not from what could be spawned.
        EXPECT_THAT(level.starts,
                    ElementsAreArray(std::vector<SubwaveStart>{{1, 2.0f, 3, 0, 0, 0.25}, {2, 0.0f, 1, 0, 1, 2.25}}));
        EXPECT_THAT(level.SpawnedSorted(), ElementsAreArray(row.spawned));
        EXPECT_EQ(level.game.ErrorsContaining(row.error), row.errors);
        EXPECT_EQ(level.game.errors().size(), static_cast<size_t>(row.errors)) << level.game.errors().front();
    }
}

// ---- stopping, and the end of the attempt ----

constexpr const char* kTwoWaves = R"({"type": "EnemySpawnData", "waves": [
    {"subwaves": [{"spawnEvents": [
        {"spawnerPosition": "TopLeft", "amountOfEnemies": 3, "delayAfterSpawn": 0.5},
        {"spawnerPosition": "TopRight", "enemyType": "Fast", "amountOfEnemies": 1}], "delayAfterSubwave": 1}]},
    {"subwaves": [{"spawnEvents": [{"spawnerPosition": "BottomLeft", "amountOfEnemies": 1}]}]}]})";

TEST(WaveSequence, StopSpawnEndsTheScheduleButNotAGroupAlreadyAppearing)
{
    WaveGame level({.schedule = kTwoWaves});
    level.Start();
    // At 0.25 the first of three Regular enemies is out, so the stop lands in the middle of the
    // group.
    level.game.StepFrames(1);

    level.spawnManager()->StopSpawn();
    level.PlayUntil(10.0);

    EXPECT_EQ(level.starts.size(), 1u);
    EXPECT_EQ(level.spawnManager()->currentSubwave(), 1);
    // The group runs to its end at 0.75, but the Fast event due at that same moment and the second
    // wave never come.
    EXPECT_THAT(level.SpawnedSorted(),
                ElementsAreArray(std::vector<Spawned>{
                    {"Regular", "TopLeft", 0.25}, {"Regular", "TopLeft", 0.5}, {"Regular", "TopLeft", 0.75}}));
}

TEST(WaveSequence, OnceTheLevelIsDecidedItsPositionStaysOutOfTheNextAttemptsRecord)
{
    WaveGame level({.schedule = kTwoWaves});
    SaveFile::instance().wavesave = 1;
    level.Start();
    level.game.StepFrames(1);
    // The loss falls after the start of subwave 1 and before that of subwave 2, due at 1.75, so a
    // later start is there to test the record.
    Managers::GameManager::instance->OnLose(true);

    level.PlayUntil(10.0);

    ASSERT_EQ(level.starts.size(), 2u) << "the schedule plays on behind the end panel";
    EXPECT_EQ(level.spawnManager()->currentSubwave(), 2);
    // Subwave 2 sits at wave 1, subwave 0, so a position saved after the loss would show as wave 1
    // and number 2 here.
    const SaveFile::MidGameSave& next = SaveFile::instance().gameData;
    EXPECT_EQ(next.wave, 0) << "the next attempt starts from the beginning";
    EXPECT_EQ(next.subWave, 0);
    EXPECT_EQ(next.currentSubWave, 0);
}

} // namespace
