/*
 * Checks what starting a level takes from the save record and from the level lists. Where a test
 * needs saved progress, it builds the game first, then fills the shared SaveFile record, and only
 * then starts the scene, because the start reads the record and may rewrite it. Results are read
 * back from the live objects, from the record in memory and from settings.data on disk, so that a
 * change held only in memory can be told from a saved one. The list lookups are also tried
 * directly on the loaded asset, without a scene.
 */
#include "LevelFlowTestSupport.h"

#include "flow/LevelListSO.h"
#include "simulation/EnemyCounter.h"
#include "simulation/state/DollarsSO.h"
#include "simulation/state/MoneySO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;

// ---- level set-up ----

TEST(LevelSetUp, RestoresOrResetsTheInterruptedAttempt)
{
    struct Row
    {
        const char* name;
        int wavesave;
        int wave;
        int subWave;
        int currentSubWave;
        bool boughtShop;
        // Expected:
        int coins;
        // The enemies of the subwaves before the saved position. Wave 1, subWave 2 gives 3 + 2 + 4
        // from wave 0 plus 5 + 6 from wave 1, so 20 of the 27; wave 0, subWave 1 gives 5, even
        // though that row loses its coins.
        int killed;
        // False only for wavesave 0. An attempt that cannot be resumed starts without coins, yet
        // its position and upgrades stay in the file.
        bool attemptKeptInFile;
    };
    // The third and fourth rows differ only in the shop purchase, which alone decides between
    // keeping the 50 coins and starting with 0. In the last row subWave is past the first, but
    // currentSubWave is 1 and nothing was bought, so the coins go.
    for (const Row& row : {
             Row{"wavesave 0 drops a resumable attempt and writes the file", 0, 1, 2, 7, true, 0, 0, false},
             Row{"resumed past the first subwave", 1, 1, 2, 7, false, 50, 20, true},
             Row{"resumed in the first subwave after a purchase", 1, 0, 0, 1, true, 50, 0, true},
             Row{"nothing to resume", 1, 0, 0, 1, false, 0, 0, true},
             Row{"not resumable, yet with a saved position", 1, 0, 1, 1, false, 0, 5, true},
         })
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteLevelContent(content);
        LevelGame level(content);
        SaveFile& save = SaveFile::instance();
        save.wavesave = row.wavesave;
        save.analyticLevel = 3;
        save.levelAttempt = 2;
        save.bottles = 50;
        save.dollars = 7;
        save.gameData.wave = row.wave;
        save.gameData.subWave = row.subWave;
        save.gameData.currentSubWave = row.currentSubWave;
        if (row.boughtShop)
        {
            save.gameData.SetShopLevel(UpgradeMode::car);
        }
        save.SetUpgrade(UpgradeType::damage);
        // Puts the attempt on disk before the start, so zeros found in the file afterwards prove
        // that the reset was written and not just made in memory.
        ASSERT_TRUE(save.SaveToDefaultPath());

        level.Start();

        Managers::GameManager& manager = level.manager();
        EXPECT_EQ(level.game.assets().Load<MoneySO>("coins").asset->value(), row.coins);
        EXPECT_EQ(save.bottles, row.coins) << "the coins mirror into the record";
        // Dollars survive in every row, the reset one included; only the coins belong to the
        // attempt.
        EXPECT_EQ(level.game.assets().Load<DollarsSO>("dollars").asset->value(), 7);
        EXPECT_EQ(manager.totalEnemies(), kScheduleEnemies);
        EXPECT_EQ(manager.enemiesKilled(), row.killed);
        EXPECT_FALSE(manager.finish());
        ASSERT_NE(manager.Level(), nullptr);
        EXPECT_EQ(manager.Level()->gameObject().name(), "Level 0.0");
        EXPECT_EQ(level.Find<EnemyCounter>()->totalWaves(), kScheduleSubwaves) << "the counter was initialised";
        // The level and attempt numbers come straight from the record and are the same whether the
        // attempt was reset or resumed.
        EXPECT_THAT(level.analytics.events, ElementsAre(RecordedEvent{"LevelStart", {{"Analytics", 3}}},
                                                        RecordedEvent{"level_start", {{"level", 3}, {"attempt", 2}}}));

        const nlohmann::ordered_json file = SavedFile(level.game.dataFolder());
        EXPECT_EQ(file["gameData"]["wave"], row.attemptKeptInFile ? row.wave : 0);
        EXPECT_EQ(file["gameData"]["currentSubWave"], row.attemptKeptInFile ? row.currentSubWave : 0);
        EXPECT_EQ(file["_upgrades"].contains("damage"), row.attemptKeptInFile);
        EXPECT_EQ(save.gameData.currentSubWave, row.attemptKeptInFile ? row.currentSubWave : 0);
        EXPECT_EQ(save._upgrades.count(UpgradeType::damage), row.attemptKeptInFile ? 1u : 0u);
        // The message is evaluated only when the check fails, so front() is reached only when
        // there is an error to show.
        EXPECT_TRUE(level.game.errors().empty()) << level.game.errors().front();
    }
}

// ---- level lists ----

TEST(LevelList, ChoosesTheListAndTheLevelAndWrapsPastTheEnd)
{
    struct Row
    {
        const char* name;
        int levelOrder;
        int level;
        // Expected:
        const char* prefab;
        int amount;
        int savedLevel;
        bool fileWritten;
    };
    // Lists of 2 and 3 levels.
    for (const Row& row : {
             // Only the level wraps; a bad list index falls back to the first list. With two
             // lists, 5 taken as a remainder would be 1 and pick the second list, but l0_1 is
             // expected.
             Row{"first list, second level", 0, 1, "levels/l0_1", 2, 1, false},
             Row{"second list, last level", 1, 2, "levels/l1_2", 3, 2, false},
             Row{"list index past the lists takes the first list", 5, 1, "levels/l0_1", 2, 1, false},
             Row{"negative list index takes the first list", -1, 0, "levels/l0_0", 2, 0, false},
             Row{"level equal to the list's length wraps", 0, 2, "levels/l0_0", 2, 0, true},
             Row{"negative level wraps", 1, -3, "levels/l1_0", 3, 0, true},
         })
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteLevelContent(content, {2, 3});
        // A bare harness, because starting the scene would itself look up the level and wrap it
        // before the checks below.
        GameHarness game(LevelFlowOptions(content));
        SaveFile& save = SaveFile::instance();
        save.levelOrder = row.levelOrder;
        save.level = row.level;
        save.analyticLevel = 4;
        ASSERT_TRUE(save.SaveToDefaultPath());
        save.analyticLevel = 9; // only in memory: tells whether the lookup wrote the file
        const Scriptables::LevelListSO* levels = game.assets().Load<Scriptables::LevelListSO>("levels").asset;
        ASSERT_NE(levels, nullptr);

        EXPECT_EQ(levels->GetAmount(), row.amount);
        // Taken before GetLevel, which rewrites save.level when it wraps. The sprite lookup has to
        // find the wrapped entry by itself and leave the record untouched.
        const std::string sprite = levels->GetNextLevelSprite();
        EXPECT_EQ(save.level, row.level) << "the sprite lookup leaves the record alone";
        const Scriptables::LevelListSO::LevelData* entry = levels->GetLevel();

        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->prefab.Path(), row.prefab);
        // Cutting "levels/l" off the path leaves the id shared by template and sprite:
        // "levels/l0_1" gives "0_1" and so "zone0_1.png".
        EXPECT_EQ(sprite, "zone" + std::string(row.prefab).substr(std::string("levels/l").size()) + ".png");
        EXPECT_EQ(save.level, row.savedLevel);
        EXPECT_EQ(save.levelOrder, row.levelOrder) << "the list choice is never written back";
        const nlohmann::ordered_json file = SavedFile(game.dataFolder());
        // Both wrapping rows end at level 0. In the other rows the file still holds what was saved
        // above, with analyticLevel 4 instead of the 9 set later.
        EXPECT_EQ(file["level"], row.fileWritten ? 0 : row.level);
        EXPECT_EQ(file["analyticLevel"], row.fileWritten ? 9 : 4);
    }
}

TEST(LevelList, TheGameSceneBuildsTheLevelTheListGives)
{
    TestContent content;
    WriteLevelContent(content, {2, 3});
    LevelGame level(content);
    SaveFile::instance().levelOrder = 1;
    // One past the last index of the three-level list, so the start must wrap it to 0. The test
    // writes no save file itself.
    SaveFile::instance().level = 3;

    level.Start();

    Managers::GameManager& manager = level.manager();
    ASSERT_NE(manager.currentLevel(), nullptr);
    EXPECT_EQ(manager.currentLevel()->prefab.Path(), "levels/l1_0");
    ASSERT_NE(manager.Level(), nullptr);
    EXPECT_EQ(manager.Level()->gameObject().name(), "Level 1.0");
    EXPECT_EQ(SavedFile(level.game.dataFolder())["level"], 0) << "the wrap is in the file";
}

TEST(LevelList, AnEmptyListIsRefusedWhenContentLoads)
{
    struct Row
    {
        const char* name;
        const char* list;
        // The key the error has to name: the outer array when it is missing or empty, the inner
        // one when a single list has no levels.
        const char* field;
    };
    for (const Row& row : {
             Row{"no lists", R"({"type": "LevelListSO", "_levelData": []})", "_levelData"},
             Row{"lists key missing", R"({"type": "LevelListSO"})", "_levelData"},
             Row{"an empty list among others",
                 R"({"type": "LevelListSO", "_levelData": [
                     {"levels": [{"prefab": "template:levels/l0_0", "spawnData": "asset:waves"}]},
                     {"levels": []}]})",
                 "levels"},
         })
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteLevelContent(content);
        // Replaces only the level list, so the rest of the content stays valid and the refusal can
        // be put down to this file.
        content.Write("assets/levels.json", row.list);
        LevelGame level(content);

        level.Start();

        EXPECT_EQ(Managers::GameManager::instance.Get(), nullptr) << "the game scene does not start on bad content";
        EXPECT_GE(level.game.ErrorsContaining("levels.json"), 1);
        EXPECT_GE(level.game.ErrorsContaining(row.field), 1);
        EXPECT_GE(level.game.ErrorsContaining("a non-empty array"), 1);
        EXPECT_TRUE(level.analytics.events.empty());
    }
}

} // namespace
