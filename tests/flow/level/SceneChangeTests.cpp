/*
 * Reloads the level scene through GameManager::ChangeScene, sends focus and quit messages to the
 * game loop, and checks what is kept. A scene change replaces the manager and removes entities
 * with a transform, while the ECS world, its systems and the time scale carry on. Since the old
 * manager dies in a reload, the tests watch it through a Ref and fetch the new one from
 * GameManager::instance. The leaving cases compare the save record in memory with the file on
 * disk.
 */
#include "LevelFlowTestSupport.h"

#include "building/CarMoveSystem.h"
#include "building/SoldierSystem.h"
#include "engine/conversion/ConvertToEntity.h"
#include "engine/core/Time.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/System.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "flow/Pause.h"
#include "simulation/Components.h"
#include "simulation/EnemySpawnManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace
{

using Engine::Entity;
using SharedECS::Components::HealthData;

// A world system with state of its own, to show the world outlives the reload.
class CountingSystem final : public Engine::System
{
public:
    int updates = 0;

protected:
    void OnUpdate() override { ++updates; }
};

// The entity of the level's crate, converted with the level.
Entity CrateOf()
{
    // The manager is looked up afresh on each call, so after a reload this finds the new level's
    // crate and not the old one.
    Managers::GameManager* manager = Managers::GameManager::instance.Get();
    Engine::Transform* crate =
        manager != nullptr && manager->Level() != nullptr ? manager->Level()->transform().Find("Crate") : nullptr;
    // EXPECT does not return, so a missing crate falls through the null checks below and gives
    // Entity::Null.
    EXPECT_NE(crate, nullptr) << "the level has no crate";
    const Engine::ConvertToEntity* conversion =
        crate != nullptr ? crate->gameObject().GetComponent<Engine::ConvertToEntity>() : nullptr;
    return conversion != nullptr ? conversion->entity() : Entity::Null;
}

TEST(ChangeScene, TwiceInOneFrameReloadsOnceAndClearsEveryEntityWithATransform)
{
    TestContent content;
    WriteLevelContent(content);
    content.Write("templates/props/barrel.json", R"({"name": "Barrel"})");
    LevelGame level(content);
    CountingSystem& counting = level.game.world().SimulationGroup().Add<CountingSystem>();
    SoldierSystem& soldiers = level.game.world().GetOrCreateSystem<SoldierSystem>();
    CarMoveSystem& cars = level.game.world().GetOrCreateSystem<CarMoveSystem>();
    level.Start();
    Engine::EntityManager& entities = level.game.entities();

    // Entities of every kind the level leaves behind.
    const Entity crate = CrateOf();
    const Entity barrelTemplate = level.game.conversion().GetConverted(Engine::TemplateRef("props/barrel"));
    const Entity hidden = entities.Create();
    entities.Add(hidden, Engine::LocalToWorld{});
    entities.SetEnabled(hidden, false);
    const Entity withoutTransform = entities.Create();
    entities.Add(withoutTransform, HealthData{5, 5});
    ASSERT_TRUE(entities.Has<Engine::LocalToWorld>(crate));
    ASSERT_TRUE(entities.Has<Engine::Prefab>(barrelTemplate));
    ASSERT_TRUE(entities.Has<Engine::LocalToWorld>(barrelTemplate));
    // Both optionals are filled so that their being empty after the reload is an effect of the
    // reload.
    soldiers.soldierPoints.emplace();
    cars.waypointArray.emplace(1, glm::vec3(1.0f));
    level.game.StepFrame(0.5f);
    const int updatesBefore = counting.updates;
    // A value other than 1 is needed here: it lets the check below tell a time scale left alone
    // from one reset to normal.
    Engine::Time::SetTimeScale(0.0f);

    int loads = 0;
    Engine::SceneManager::sceneLoaded().Add([&](Engine::Scene&) { ++loads; });
    Managers::GameManager* before = &level.manager();
    const Engine::Ref<Managers::GameManager> oldManager(before);
    // The press runs as part of the StepFrame below, so both requests fall into one frame and must
    // lead to a single sceneLoaded.
    Presser* presser = Engine::SceneManager::activeScene().CreateGameObject("Presser")->AddComponent<Presser>();
    presser->press = [before]
    {
        before->ChangeScene(1);
        before->ChangeScene(1);
    };
    level.game.StepFrame(0.5f);

    EXPECT_EQ(loads, 1);
    ASSERT_NE(Managers::GameManager::instance.Get(), nullptr);
    EXPECT_FALSE(oldManager) << "the scene was built anew";
    EXPECT_FALSE(entities.Exists(crate));
    EXPECT_FALSE(entities.Exists(barrelTemplate)) << "entity templates go too";
    EXPECT_FALSE(entities.Exists(hidden)) << "hidden entities go too";
    EXPECT_TRUE(entities.Exists(withoutTransform)) << "only entities with a transform are cleared";
    EXPECT_FALSE(soldiers.soldierPoints.has_value());
    EXPECT_FALSE(cars.waypointArray.has_value());
    // Comparing addresses shows that this is the same system object and not a new one of the same
    // type.
    EXPECT_EQ(level.game.world().GetExistingSystem<CountingSystem>(), &counting) << "the world keeps its systems";
    EXPECT_GT(counting.updates, updatesBefore);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the time scale is left as it was";
    const Entity newCrate = CrateOf();
    EXPECT_TRUE(entities.Exists(newCrate)) << "the new level converts afresh";
}

TEST(ChangeScene, ASceneThatDoesNotExistChangesNothing)
{
    TestContent content;
    WriteLevelContent(content);
    LevelGame level(content);
    level.Start();
    Managers::GameManager* manager = &level.manager();
    const Engine::Ref<Managers::GameManager> oldManager(manager);
    const Entity crate = CrateOf();

    // An index with no scene must be refused before anything is torn down: one error, with the
    // crate and the manager still alive.
    manager->ChangeScene(7);

    EXPECT_EQ(level.game.ErrorsContaining("scene 7 does not exist"), 1);
    EXPECT_TRUE(level.game.entities().Exists(crate));
    EXPECT_TRUE(oldManager);

    // No StepFrame follows, so outside a frame the reload must be finished when the call returns.
    manager->ChangeScene(1);

    EXPECT_FALSE(oldManager) << "a later reload still works";
    EXPECT_NE(Managers::GameManager::instance.Get(), nullptr);
}

TEST(LeavingTheApp, SavesTheSubwaveWhilePlayingAndTheFileAlways)
{
    enum class Leave
    {
        FocusLost,
        Quit,
        FocusGained,
    };
    enum class Decided
    {
        No,
        Won,
        Lost,
    };
    struct Row
    {
        const char* name;
        Decided decided;
        Leave leave;
        // Expected:
        bool written;
        // The subwave in the file afterwards: 6 if the live one was saved, 0 if a win or loss
        // cleared it, 2 if nothing was written.
        int savedSubwave;
    };
    for (const Row& row : {
             Row{"focus lost while playing", Decided::No, Leave::FocusLost, true, 6},
             Row{"quit while playing", Decided::No, Leave::Quit, true, 6},
             Row{"focus lost after the win", Decided::Won, Leave::FocusLost, true, 0},
             Row{"quit after the loss", Decided::Lost, Leave::Quit, true, 0},
             Row{"focus gained", Decided::No, Leave::FocusGained, false, 2},
         })
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteLevelContent(content);
        LevelGame level(content);
        SaveFile& save = SaveFile::instance();
        save.wavesave = 1;
        save.gameData.currentSubWave = 2;
        ASSERT_TRUE(save.SaveToDefaultPath());
        level.Start();
        level.Find<Enemies::SpawnSystem::EnemySpawnManager>()->SetCurrentSubwaveForTests(6);
        switch (row.decided)
        {
        case Decided::No:
            break;
        case Decided::Won:
            level.manager().OnWin();
            break;
        case Decided::Lost:
            level.manager().OnLose(true);
            break;
        }
        save.dollars = 99; // in memory only, until a write

        switch (row.leave)
        {
        case Leave::FocusLost:
            level.game.loop().SendFocusChanged(false);
            break;
        case Leave::Quit:
            level.game.loop().SendQuit();
            break;
        case Leave::FocusGained:
            level.game.loop().SendFocusChanged(true);
            break;
        }

        const nlohmann::ordered_json file = SavedFile(level.game.dataFolder());
        // The 99 was set after OnWin or OnLose, so finding it in the file proves that leaving
        // wrote the file, and not the win or the loss.
        EXPECT_EQ(file["dollars"], row.written ? 99 : 0);
        EXPECT_EQ(file["gameData"]["currentSubWave"], row.savedSubwave);
        const bool finished = row.decided != Decided::No;
        // The record in memory must agree with the file: 0 after a decided level, 6 when leaving
        // saved the live subwave, 2 when focus is gained.
        EXPECT_EQ(save.gameData.currentSubWave, finished ? 0 : (row.written ? 6 : 2));
    }
}

} // namespace
