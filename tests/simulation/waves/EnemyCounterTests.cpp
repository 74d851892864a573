#include "WaveTestSupport.h"

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "flow/GameManager.h"
#include "simulation/EnemyComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace WaveTests;

// Two subwaves: 2 enemies and 2 s to the next start, then the last one with `lastAmount` enemies.
std::string TwoSubwaves(int lastAmount)
{
    return R"({"type": "EnemySpawnData", "waves": [{"subwaves": [
        {"spawnEvents": [{"spawnerPosition": "TopLeft", "amountOfEnemies": 2}], "delayAfterSubwave": 2},
        {"spawnEvents": [{"spawnerPosition": "TopLeft", "amountOfEnemies": )" +
           std::to_string(lastAmount) + R"(}]}]}]})";
}

void MakeEnemy(Engine::EntityManager& entities, bool asTemplate = false, bool disabled = false)
{
    const Engine::Entity enemy = entities.Create();
    entities.Add(enemy, Enemies::EnemyData{1});
    if (asTemplate)
    {
        entities.Add(enemy, Engine::Prefab{});
    }
    if (disabled)
    {
        entities.Add(enemy, Engine::Disabled{});
    }
}

TEST(EnemyCounterStages, FillsTowardsTheNextSubwaveThenCountsTheLastStagesKills)
{
    struct Row
    {
        const char* name;
        int liveEnemies; // alive when the last subwave starts
        int lastAmount;
        // Expected:
        float fillAtLastStart;
        std::vector<std::pair<int, float>> kills; // (killed in a frame, fill after it)
    };
    for (const Row& row : {
             // 3 survivors and 10 new: each kill is 1/13 of the bar; kills past the count show it full.
             Row{"survivors and the last subwave's enemies", 3, 10, 0.0f, {{1, 1.0f / 13.0f}, {12, 1.0f}, {2, 1.0f}}},
             Row{"nothing left to count", 0, 0, 1.0f, {{1, 1.0f}}},
         })
    {
        SCOPED_TRACE(row.name);
        WaveGame level({.schedule = TwoSubwaves(row.lastAmount)});
        level.Start();
        Managers::GameManager& game = *Managers::GameManager::instance;
        EnemyCounter& counter = *level.counter();
        EXPECT_EQ(counter.totalWaves(), 2);

        // The first subwave, 2 s to the next: the bar fills linearly on game time.
        level.game.StepFrames(4);
        EXPECT_EQ(level.counterText(), "1/2");
        EXPECT_FLOAT_EQ(level.counterFill(), 0.5f);
        EXPECT_FLOAT_EQ(counter.waveTime(), 1.0f);
        game.OnEnemyKilled(1);
        EXPECT_FLOAT_EQ(level.counterFill(), 0.5f) << "kills before the last stage do not move the bar";

        // The last subwave: live enemies (templates and disabled ones aside) plus its own.
        for (int i = 0; i < row.liveEnemies; ++i)
        {
            MakeEnemy(level.game.entities());
        }
        MakeEnemy(level.game.entities(), true, false);
        MakeEnemy(level.game.entities(), false, true);
        level.PlayUntil(2.25);
        ASSERT_EQ(level.starts.size(), 2u);
        EXPECT_EQ(level.counterText(), "2/2");
        EXPECT_FLOAT_EQ(level.counterFill(), row.fillAtLastStart);
        level.game.StepFrames(8);
        EXPECT_FLOAT_EQ(level.counterFill(), row.fillAtLastStart) << "the last stage has no fill tween";

        int told = 1;
        for (const auto& [killed, fill] : row.kills)
        {
            game.OnEnemyKilled(killed);
            told += killed;
            EXPECT_FLOAT_EQ(level.counterFill(), fill) << "after " << told << " kills";
        }
        EXPECT_EQ(counter.amount(), told) << "every kill is told, whatever the stage";
    }
}

TEST(EnemyCounterStages, ANewSubwaveStartEmptiesTheBarAndRestartsItsFill)
{
    WaveGame level({.schedule = R"({"type": "EnemySpawnData", "waves": [{"subwaves": [
        {"spawnEvents": [], "delayAfterSubwave": 1}, {"spawnEvents": [], "delayAfterSubwave": 4},
        {"spawnEvents": []}]}]})"});
    level.Start();
    EnemyCounter& counter = *level.counter();

    level.game.StepFrames(4); // the first subwave's 1 s is over
    EXPECT_EQ(level.counterText(), "1/3");
    EXPECT_EQ(level.counterFill(), 1.0f);

    level.game.StepFrames(1); // the second subwave starts, 4 s to the next
    EXPECT_EQ(level.counterText(), "2/3");
    EXPECT_FLOAT_EQ(level.counterFill(), 0.0625f) << "emptied, then one frame of the new fill";
    EXPECT_EQ(counter.waveTime(), 4.0f);

    level.game.StepFrames(1);
    EXPECT_FLOAT_EQ(level.counterFill(), 0.125f);
    EXPECT_EQ(counter.waveTime(), 3.75f);
}

} // namespace
