/*
 * Runs the timed scene spawner in a small game of its own, and checks which enemy catalogues are
 * refused at load. Both tests write their content files first, then build a harness game over them
 * with quarter-second frames. Spawns are read back from the static lists that TestEnemy fills as
 * each enemy wakes, so those lists must be emptied before each run.
 */
#include "WaveTestSupport.h"

#include "engine/content/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "simulation/EnemyPrefabsCatalog.h"
#include "simulation/TimedEnemySpawner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace WaveTests;
using ::testing::ElementsAreArray;

// ---- the timed scene spawner ----

TEST(TimedEnemySpawner, AfterItsDelayCreatesItsEnemiesOnePerFrameInsideItsCircle)
{
    enum class During
    {
        Nothing,
        Destroyed, // the spawner is destroyed during its delay
        Paused,    // game time stops for 2 s during its delay
    };
    struct Row
    {
        const char* name;
        During during;
        std::vector<double> spawnedAt; // game clock
    };
    // The spawner starts at 0.25 and waits 1 s, so its enemies come at 1.25, 1.5 and 1.75. The
    // paused row expects the same readings because the game clock stands still with the delay.
    for (const Row& row : {
             Row{"left alone", During::Nothing, {1.25, 1.5, 1.75}},
             Row{"destroyed during its delay", During::Destroyed, {}},
             Row{"game time stopped during its delay", During::Paused, {1.25, 1.5, 1.75}},
         })
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        // Supplies the enemies/regular template that the spawner's _prefab refers to.
        WriteEnemies(content);
        // The leading :: picks the global EnemySpawner, not the Enemies::SpawnSystem one that the
        // test level puts at its corners.
        content.Write("scenes/2.json", R"({"name": "Arena", "children": [{"name": "Spawner", "position": [5, 1, 5],
            "components": [{"type": "::EnemySpawner", "_delay": 1, "_amount": 3, "_radius": 2,
                            "_prefab": "template:enemies/regular"}]}]})");
        GameHarness game(WaveOptions(content));
        // The lists are static and outlive the game of the previous row, whose spawns would
        // otherwise be counted here.
        TestEnemy::spawned.clear();
        TestEnemy::positions.clear();
        game.LoadScene(2);
        game.StepFrames(1); // it starts here, at 0.25
        if (row.during == During::Destroyed)
        {
            Engine::Destroy(Engine::SceneManager::FindObjectOfType<EnemySpawner>());
        }
        if (row.during == During::Paused)
        {
            // Eight frames of 0.25 s pass while the clock is stopped. The scale must go back to 1
            // before the frames below, or the delay would never end.
            Engine::Time::SetTimeScale(0.0f);
            game.StepFrames(8);
            Engine::Time::SetTimeScale(1.0f);
        }

        // 3 s of play, well past the last spawn at 1.75, so that a fourth enemy would show up.
        game.StepFrames(12);

        std::vector<double> spawnedAt;
        for (const Spawned& spawned : TestEnemy::spawned)
        {
            spawnedAt.push_back(spawned.at);
        }
        EXPECT_THAT(spawnedAt, ElementsAreArray(row.spawnedAt));
        for (const glm::vec3& position : TestEnemy::positions)
        {
            EXPECT_EQ(position.y, 1.0f) << "the spawner's height";
            EXPECT_LE(std::hypot(position.x - 5.0f, position.z - 5.0f), 2.0f) << "inside the circle";
        }
        // The destroyed row has no positions, and indexing its empty list would be out of bounds.
        if (TestEnemy::positions.size() == 3)
        {
            EXPECT_NE(TestEnemy::positions[0], TestEnemy::positions[1]) << "each at a point of its own";
        }
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(game.errors().empty()) << game.errors().front();
    }
}

// ---- the enemy catalogue's content ----

TEST(EnemyPrefabsCatalogContent, RefusesAThemeItDoesNotKnowAndAListThatIsNotThere)
{
    struct Row
    {
        const char* name;
        std::string enemies;
        // Fragments that must all occur in the single error message.
        std::vector<std::string> errorParts;
    };
    for (const Row& row : {
             Row{"an unknown theme",
                 R"({"zombies": "asset:enemies/zombies"})",
                 {"field \"_enemies.zombies\"", "unknown theme (known themes: zombie, dyno, robot, titans, bugs, "
                                                "necro, exo)"}},
             Row{"a null list", R"({"robot": null})", {"field \"_enemies.robot\"", "a reference \"asset:<path>\""}},
             Row{"an asset of another type",
                 R"({"robot": "asset:coins"})",
                 {"field \"_enemies.robot\"", "a reference to an asset of type EnemyPrefabListSO"}},
             Row{"an array",
                 R"(["asset:enemies/zombies"])",
                 {"field \"_enemies\"", "an object from theme names to \"asset:<path>\" enemy lists"}},
         })
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteEnemies(content);
        // A valid asset of the wrong type, for the row that refers to asset:coins.
        content.Write("assets/coins.json", R"({"type": "MoneySO"})");
        content.Write("assets/bad.json", R"({"type": "EnemyPrefabsCatalog", "_enemies": )" + row.enemies + "}");
        GameHarness game(WaveOptions(content));

        const auto loaded = game.assets().Load<Enemies::SpawnSystem::EnemyPrefabsCatalog>("bad");

        EXPECT_EQ(loaded.asset, nullptr) << "the catalogue is refused";
        // An ASSERT, because front() below needs an error to exist.
        ASSERT_EQ(loaded.errors.size(), 1u);
        for (const std::string& part : row.errorParts)
        {
            EXPECT_NE(loaded.errors.front().find(part), std::string::npos) << loaded.errors.front();
        }
        // The error must name the catalogue's own file, not the asset it refers to.
        EXPECT_NE(loaded.errors.front().find("assets/bad.json"), std::string::npos) << loaded.errors.front();
    }
}

} // namespace
