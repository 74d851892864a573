/*
 * Checks the arithmetic of a spawn schedule and the rules it must meet to load. The first three
 * tests build schedules in memory with the two helpers below and compare sums of enemies and
 * delays, by position in the schedule. The last one passes JSON through an asset database instead,
 * because the refusals it expects are reported as load errors.
 */
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetTypeRegistry.h"
#include "flow/LevelManager.h"
#include "simulation/EnemySpawnData.h"
#include "simulation/SimulationTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Enemies::SpawnSystem::Data;
using Managers::LevelManager;

// A subwave of events given as (amountOfEnemies, delayAfterSpawn).
EnemySpawnSubwave Subwave(float delayAfterSubwave, std::vector<std::pair<int, float>> events = {})
{
    // Fields that are not set here keep their defaults; the sums under test depend only on amounts
    // and delays.
    EnemySpawnSubwave subwave;
    subwave.delayAfterSubwave = delayAfterSubwave;
    for (const auto& [amount, delay] : events)
    {
        EnemySpawnEvent spawnEvent;
        spawnEvent.amountOfEnemies = amount;
        spawnEvent.delayAfterSpawn = delay;
        subwave.spawnEvents.push_back(spawnEvent);
    }
    return subwave;
}

// The list is taken by value and moved in, so a call can pass a braced list; an empty one makes a
// wave without subwaves.
EnemySpawnWave Wave(float delayAfterWave, std::vector<EnemySpawnSubwave> subwaves)
{
    EnemySpawnWave wave;
    wave.delayAfterWave = delayAfterWave;
    wave.subwaves = std::move(subwaves);
    return wave;
}

TEST(EnemySpawnDataCounts, SumTheScheduleAndTheEnemiesBeforeAPosition)
{
    EnemySpawnData schedule;
    // Enemies per wave: 3+2+4 = 9, 5+6+7 = 18, 0 and 8, together 35. Subwaves: 2+3+0+1 = 6.
    schedule.waves = {Wave(0, {Subwave(0, {{3, 0}, {2, 0}}), Subwave(0, {{4, 0}})}),
                      Wave(0, {Subwave(0, {{5, 0}}), Subwave(0, {{6, 0}}), Subwave(0, {{7, 0}})}), Wave(0, {}),
                      Wave(0, {Subwave(0, {{8, 0}})})};
    EXPECT_EQ(schedule.GetSubwavesAmount(), 6);
    EXPECT_EQ(schedule.GetEnemiesAmount(), 35);

    struct Row
    {
        const char* name;
        int wave;
        int subwave;
        // Enemies of all subwaves before the position; the subwave at the position is not counted.
        // Wave 1, subwave 2 gives 9+5+6 = 20.
        int killed;
    };
    // Indices outside the schedule are limited, not carried over: subwave 5 of wave 0 stops at
    // that wave's 9 enemies and takes none from wave 1.
    for (const Row& row : {
             Row{"the start of a fresh level", 0, 0, 0},
             Row{"the second subwave", 0, 1, 5},
             Row{"a subwave past its wave's end counts the whole wave", 0, 5, 9},
             Row{"the start of the second wave", 1, 0, 9},
             Row{"the last subwave of the second wave", 1, 2, 20},
             Row{"an empty wave", 2, 0, 27},
             Row{"after the empty wave", 3, 0, 27},
             Row{"the end of the schedule", 3, 1, 35},
             Row{"a wave past the end", 9, 0, 35},
             Row{"negative indices count as 0", -1, -2, 0},
             Row{"a negative subwave in a later wave", 1, -3, 9},
         })
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(schedule.GetKilledAmount(row.wave, row.subwave), row.killed);
    }
}

TEST(EnemySpawnSubwaveData, IsItsOwnDelayPlusItsEventsDelaysAndItsEnemies)
{
    struct Row
    {
        const char* name;
        EnemySpawnSubwave subwave;
        // The subwave's own delay plus the delay after each event: 2 + 1 + 0.5 = 3.5.
        float time;
        int amount;
    };
    for (const Row& row : {
             Row{"no events", Subwave(2.5f), 2.5f, 0},
             Row{"events", Subwave(2.0f, {{3, 1.0f}, {4, 0.5f}}), 3.5f, 7},
         })
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.subwave.GetData(), std::make_pair(row.time, row.amount));
    }
}

TEST(EnemySpawnDataBonusTime, WalksTheSubwaveDelaysOfTheOffersWindowPlusItsStopDelay)
{
    EnemySpawnData schedule;
    // The events' own delays (1 and 0.5) are never part of a bonus's time.
    schedule.waves = {Wave(4, {Subwave(2, {{1, 1.0f}, {1, 0.5f}}), Subwave(3)}), Wave(100, {}),
                      Wave(7, {Subwave(5), Subwave(6)})};
    struct Row
    {
        const char* name;
        // Only the difference stopWave - bonusWave sets the window's length, counted in subwaves;
        // where it starts comes from wave and subwave. With 2 and 4 from wave 0, subwave 1, it
        // covers the delays 3 and 5, plus 4 for leaving wave 0. A difference of 0 or less means no
        // limit.
        int bonusWave;
        int stopWave;
        int stopDelay;
        int wave;
        int subwave;
        float time;
    };
    // The empty wave's delay of 100 is in none of the sums: a wave's delay is added along with its
    // last subwave, and that wave has none.
    for (const Row& row : {
             Row{"one subwave inside a wave", 1, 2, 10, 0, 0, 2 + 10},
             Row{"the last subwave of a wave adds the wave's delay", 2, 3, 1, 0, 1, 3 + 4 + 1},
             Row{"a window crossing into the next wave, past an empty one", 2, 4, 0, 0, 1, 3 + 4 + 5},
             Row{"StopWave equal to Wave covers the rest of the schedule", 3, 3, 2, 2, 0, 5 + 6 + 7 + 2},
             Row{"StopWave below Wave covers the rest of the schedule", 5, 1, 0, 0, 0, 2 + 3 + 4 + 5 + 6 + 7},
             Row{"a window longer than the schedule stops at its end", 1, 10, 0, 2, 0, 5 + 6 + 7},
             Row{"a position past the end gives the stop delay", 1, 2, 4, 3, 0, 4},
         })
    {
        SCOPED_TRACE(row.name);
        LevelManager::BonusInfo bonus;
        bonus.Wave = row.bonusWave;
        bonus.StopWave = row.stopWave;
        bonus.StopDelay = row.stopDelay;
        // Exact comparison works because these sums are small whole numbers, which a float holds
        // without rounding.
        EXPECT_EQ(schedule.GetBonusTime(bonus, row.wave, row.subwave), row.time);
    }
}

// A schedule that loads must give a level that can end: it has waves, and no spawn makes enemies past
// counting.
TEST(EnemySpawnDataRules, AScheduleThatCouldNeverEndIsRefusedAtLoad)
{
    struct Row
    {
        const char* name;
        std::string json;
        // The message after the file prefix, which the check below puts in front.
        std::string error;
    };
    // Declared before the database that is built on it, so it is also destroyed after it.
    Engine::AssetTypeRegistry registry;
    RegisterSimulationAssets(registry);
    Engine::AssetDatabase database(registry);
    // A missing key and an empty array are both refused, but the messages tell them apart. The
    // amount 2000000000 still fits a 32-bit int, so it is the limit of 1000 that refuses it, not
    // an overflow in parsing.
    for (
        const Row& row : {
            Row{"no waves", R"({"type": "EnemySpawnData", "waves": []})",
                R"(field "waves": expected a non-empty array, got [])"},
            Row{"no waves key", R"({"type": "EnemySpawnData"})",
                R"(field "waves": expected a non-empty array, got nothing)"},
            Row{"2e9 enemies in one spawn",
                R"({"type": "EnemySpawnData", "waves": [{"subwaves": [{"spawnEvents": [{"amountOfEnemies": 2000000000}]}]}]})",
                R"(field "waves[0].subwaves[0].spawnEvents[0].amountOfEnemies": expected an integer <= 1000, got 2000000000)"},
        })
    {
        SCOPED_TRACE(row.name);
        const Engine::AssetResult<> result = database.LoadFromJson("rules/case", Engine::Json::parse(row.json));

        EXPECT_EQ(result.asset, nullptr);
        // ElementsAre also demands that this is the only error, so a follow-on message for the
        // same mistake would fail the row.
        EXPECT_THAT(result.errors, ::testing::ElementsAre("assets/rules/case.json: " + row.error));
    }
}

} // namespace
