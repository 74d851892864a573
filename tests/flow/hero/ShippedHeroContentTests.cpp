/*
 * Runs the shipped content through a test harness, from single assets up to a whole start of the
 * game. The narrower tests load the hero catalogue, the hero templates or the first level and
 * check them against fixed expectations, so a change of content can fail here without any change
 * of code. The wider tests load scenes, step frames and tap the screen, then read the outcome from
 * the managers, the HUD objects and the time scale. A test builds its own harness, and content
 * errors collect there until they are checked at the end.
 */
#include "HeroTestSupport.h"

#include "engine/content/Instantiate.h"
#include "engine/core/EnumNames.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "flow/CameraManager.h"
#include "flow/LevelListSO.h"
#include "flow/LevelManager.h"
#include "simulation/Components.h"
#include "simulation/Tags.h"
#include "simulation/WeaponComponents.h"
#include "simulation/state/HeroContainerSO.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>
#include <utility>
#include <vector>

namespace
{

using Engine::Entity;

// The game's own content, with the game scene's types.
GameHarnessOptions ShippedContent()
{
    return HeroOptions(OUTPOST_CONTENT_DIR);
}

// Returns null when the load fails, after recording a failure. The check is an EXPECT because
// gtest's ASSERT macros need a function returning void, so the callers do the fatal null check
// themselves.
const HeroContainerSO* LoadCatalogue(GameHarness& game)
{
    const Engine::AssetResult<HeroContainerSO> loaded = game.assets().Load<HeroContainerSO>("heroes/heroes");
    // The message guards against a failed load that left no error text, since front() on an empty
    // list is undefined.
    EXPECT_TRUE(loaded) << (loaded.errors.empty() ? "" : loaded.errors.front());
    return loaded.asset;
}

TEST(ShippedHeroes, TheCatalogueHoldsEveryHeroTheSaveCanSelectEachADifferentHero)
{
    GameHarness game(ShippedContent());
    const HeroContainerSO* catalogue = LoadCatalogue(game);
    ASSERT_NE(catalogue, nullptr);

    // A set keeps equal pairs once, so two heroes sharing both speed and fire rate make it smaller
    // than the number of heroes. Differing in one of the two is enough.
    std::set<std::pair<float, float>> speedAndFireRate;
    for (const std::string_view typeName : Engine::EnumValueNames<HeroType>())
    {
        SCOPED_TRACE(std::string(typeName));
        // The name comes from the same enum's own list, so the way back to a value is dereferenced
        // without a check.
        const HeroType type = *Engine::EnumFromName<HeroType>(typeName);
        const HeroContainerSO::HeroContainer* hero = catalogue->GetHero(type);
        ASSERT_NE(hero, nullptr) << "a saved choice of this hero would fall back to the first one";
        EXPECT_FALSE(hero->name.empty());
        EXPECT_TRUE(game.templates().Load(hero->gamePrefab)) << hero->gamePrefab.Path();
        EXPECT_TRUE(game.templates().Load(hero->menuPrefab)) << hero->menuPrefab.Path();
        speedAndFireRate.insert({hero->settings->maxVelocity, hero->settings->fireRateMod});
    }
    // Every type was found above, so an equal count also rules out entries beyond one for each
    // type.
    EXPECT_EQ(catalogue->Length(), static_cast<int>(Engine::EnumValueNames<HeroType>().size()));
    EXPECT_EQ(speedAndFireRate.size(), Engine::EnumValueNames<HeroType>().size())
        << "the heroes differ in speed or fire rate";
    EXPECT_EQ(catalogue->GetData(0).type, HeroType::soldier) << "the fallback hero is the one every save has";
    EXPECT_EQ(catalogue->GetData(0).levelOpen, 0);
}

TEST(ShippedHeroes, EveryGameTemplateBecomesAHeroThatHandsItselfToTheSpawner)
{
    for (const std::string_view typeName : Engine::EnumValueNames<HeroType>())
    {
        SCOPED_TRACE(std::string(typeName));
        // A new harness for each hero keeps the entities and the spawner of the previous round out
        // of this one.
        GameHarness game(ShippedContent());
        const HeroContainerSO* catalogue = LoadCatalogue(game);
        ASSERT_NE(catalogue, nullptr);
        const HeroContainerSO::HeroContainer& hero = *catalogue->GetHero(*Engine::EnumFromName<HeroType>(typeName));
        // The spawner has to exist before the template is instantiated, because the hero's
        // conversion reports to it. No frame is stepped in between: the handover is expected to be
        // done when Instantiate returns.
        Managers::HeroSpawner* spawner =
            Engine::SceneManager::activeScene().CreateGameObject("Heroes")->AddComponent<Managers::HeroSpawner>();

        ASSERT_NE(Engine::Instantiate(hero.gamePrefab), nullptr);

        Engine::EntityManager& entities = game.entities();
        const Entity entity = spawner->player();
        ASSERT_TRUE(entities.Exists(entity)) << "the hero's conversion hands the entity over";
        EXPECT_TRUE(entities.Has<SharedECS::Tags::PlayerData>(entity));
        const auto& health = entities.Get<SharedECS::Components::HealthData>(entity);
        // The current health is compared with the settings, the starting health with a plain
        // number. Rebalancing level 0 therefore means changing this test too.
        EXPECT_EQ(health.health, hero.settings->GetHealth(0));
        EXPECT_EQ(health.startHealth, 100) << "about 100 health at level 0";
        EXPECT_EQ(entities.Get<SharedECS::Components::MovementData>(entity).maxVelocity, hero.settings->maxVelocity);
        ASSERT_NE(spawner->playerTransform(), nullptr) << "the camera has something to follow";

        int handWeapons = 0;
        // Only direct children are looked at, so a weapon nested deeper would not be counted.
        // Children without the component give null and are skipped.
        for (const Engine::Child& child : entities.GetBuffer<Engine::Child>(entity))
        {
            if (const auto* weapon = entities.TryGet<Characters::CharacterWeapon>(child.Value))
            {
                ++handWeapons;
                // The weapon has to point back at the hero's own entity for its aim data, not at
                // itself or at another entity.
                EXPECT_EQ(weapon->aimDataEntity, entity);
            }
        }
        EXPECT_EQ(handWeapons, 2) << "a left and a right hand";
        // gtest evaluates the streamed message only when the check fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(game.errors().empty()) << game.errors().front();
    }
}

// The level's layout, created as the level flow creates it: the level list's entry for a fresh save.
struct ShippedLevel
{
    // Any step that fails leaves `level` null instead of stopping, as a constructor cannot use
    // ASSERT. Tests must therefore check `level` before they use it.
    ShippedLevel() : game(ShippedContent())
    {
        const auto list = game.assets().Load<Scriptables::LevelListSO>("levels/level_list");
        EXPECT_TRUE(list) << (list.errors.empty() ? "" : list.errors.front());
        const Scriptables::LevelListSO::LevelData* entry = list ? list.asset->GetLevel() : nullptr;
        Engine::GameObject* root = entry != nullptr ? Engine::Instantiate(entry->prefab) : nullptr;
        level = root != nullptr ? root->GetComponent<Managers::LevelManager>() : nullptr;
    }

    GameHarness game;
    // Points into the scene that `game` runs and is not owned here, so it must not be used after
    // the fixture is gone.
    Managers::LevelManager* level = nullptr;
};

TEST(ShippedLevel, TheFirstLevelHasItsBaseInTheMiddleAndTheHeroJustInFrontOfIt)
{
    ShippedLevel shipped;
    ASSERT_NE(shipped.level, nullptr);
    Managers::LevelManager& level = *shipped.level;
    Engine::EntityManager& entities = shipped.game.entities();

    ASSERT_TRUE(entities.Exists(level.Base())) << "the base's conversion told the level";
    const auto& health = entities.Get<SharedECS::Components::HealthData>(level.Base());
    EXPECT_EQ(health.health, 1000);
    EXPECT_EQ(health.startHealth, 1000);
    // The base may stand up to one unit from the origin; the checks below measure from its real
    // position, not from zero.
    EXPECT_LT(glm::length(level.BasePos()), 1.0f) << "the base stands in the middle";

    ASSERT_NE(level.PlayerSpawnPoint(), nullptr);
    const glm::vec3 spawn = level.PlayerSpawnPoint()->position();
    // A full 3D length, so a difference in height counts as well. A spawn at (0, 0, -5) with the
    // base at the origin gives 5 and passes both limits.
    const float distance = glm::length(spawn - level.BasePos());
    EXPECT_GE(distance, 3.0f) << "clear of the base's walls";
    EXPECT_LE(distance, 8.0f) << "a few metres in front of the base";
    EXPECT_LT(spawn.z, level.BasePos().z) << "on the camera's side, so the base is seen beyond the hero";
    EXPECT_NE(level.SpawnManager(), nullptr);
    EXPECT_TRUE(shipped.game.errors().empty()) << shipped.game.errors().front();
}

TEST(ShippedLevel, TheFirstLevelIsAFortyMetreGroundWithASpawnerAtEachCornerAndObstacles)
{
    ShippedLevel shipped;
    ASSERT_NE(shipped.level, nullptr);
    Engine::Transform& root = shipped.level->transform();

    Engine::Transform* ground = root.Find("Ground");
    ASSERT_NE(ground, nullptr);
    const Engine::MeshRenderer* groundModel = ground->gameObject().GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(groundModel, nullptr);
    EXPECT_EQ(groundModel->shape, Engine::PrimitiveShape::Plane);
    EXPECT_EQ(groundModel->size.x, 40.0f);
    EXPECT_EQ(groundModel->size.z, 40.0f);

    // One marker per EnemySpawnerPosition, each in its own corner, a few metres in from the edge.
    struct Corner
    {
        const char* name;
        float x, z; // signs
    };
    for (const Corner& corner : {Corner{"TopLeft", -1, 1}, Corner{"TopRight", 1, 1}, Corner{"BottomLeft", -1, -1},
                                 Corner{"BottomRight", 1, -1}})
    {
        SCOPED_TRACE(corner.name);
        Engine::Transform* marker = root.Find(std::string("Spawners/") + corner.name);
        ASSERT_NE(marker, nullptr);
        const glm::vec3 at = marker->position();
        // Multiplying by the corner's sign turns four checks into one. A TopLeft marker at x = -16
        // gives -16 * -1 = 16 and passes, while x = 16 gives -16 and fails.
        EXPECT_GE(at.x * corner.x, 14.0f);
        EXPECT_GE(at.z * corner.z, 14.0f);
        // The larger of the two distances decides, against 20, half of the ground's 40.
        EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 20.0f) << "on the ground";
    }

    Engine::Transform* obstacles = root.Find("Obstacles");
    ASSERT_NE(obstacles, nullptr);
    EXPECT_GE(obstacles->childCount(), 3);
    EXPECT_TRUE(shipped.game.errors().empty()) << shipped.game.errors().front();
}

TEST(ShippedContent, EveryTemplateSceneAndAssetLoadsWithTheGameScenesTypes)
{
    GameHarness game(ShippedContent());

    // Both loads run before anything is checked, so one run reports trouble in the assets as well
    // as in the templates, though only the first error of each is printed.
    const Engine::ContentCheck assets = game.assets().LoadAll();
    const Engine::ContentCheck templates = game.templates().LoadAll();

    EXPECT_TRUE(assets.errors.empty()) << assets.errors.front();
    EXPECT_TRUE(templates.errors.empty()) << templates.errors.front();
    // The lower bound catches a LoadAll that finds nothing, which would report no errors either.
    // It lets content grow without a change here.
    EXPECT_GE(templates.loaded, 14u) << "the level, twelve hero templates and the game scene at least";
}

TEST(ShippedGame, TheLoaderLeadsToTheStartScreenAndATapStartsPlayWithTheHeroInTheLevel)
{
    HeroGame game(OUTPOST_CONTENT_DIR);
    game.game.LoadScene(0);
    // At most 30 frames, so a loader that never moves on fails the assertion below instead of
    // hanging the test.
    for (int frame = 0; frame < 30 && Engine::SceneManager::activeScene().buildIndex() != 1; ++frame)
    {
        game.game.StepFrames(1);
    }
    ASSERT_EQ(Engine::SceneManager::activeScene().buildIndex(), 1) << "the loader goes on into the game scene";
    game.game.StepFrames(2);

    // Behind the start screen: the hero stands at the level's spawn point, followed, and time stands still.
    Managers::GameManager* manager = Managers::GameManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->Level(), nullptr);
    ASSERT_TRUE(game.spawner().initialized());
    EXPECT_EQ(game.HeroTranslation(), manager->Level()->PlayerSpawnPoint()->position());
    ASSERT_NE(Managers::CameraManager::instance.Get(), nullptr);
    EXPECT_EQ(Managers::CameraManager::instance->playerFollow()->follow.Get(), game.spawner().playerTransform());
    // Needed beside the comparison above, which would also hold if both sides were null.
    EXPECT_NE(game.spawner().playerTransform(), nullptr);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game.Object("HUD/StartScreen").activeSelf());
    EXPECT_EQ(game.Object("HUD/StartScreen/ZoneText").GetComponent<Engine::Text>()->text(), "ZONE 1");
    EXPECT_EQ(game.Object("HUD/StartScreen/TapText").GetComponent<Engine::Text>()->text(), "TAP TO START");
    EXPECT_FALSE(game.Object("HUD/Joystick").activeSelf());

    game.TapScreen();

    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game.Object("HUD/StartScreen").activeSelf());
    EXPECT_TRUE(game.Object("HUD/Joystick").activeSelf());
    // Compared exactly, without a tolerance: the tap that starts play must not also steer the
    // hero.
    EXPECT_EQ(game.HeroTranslation(), manager->Level()->PlayerSpawnPoint()->position()) << "nothing moved it";
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

// The pause button stops the game and opens its panel; Resume closes the panel and lets time run again.
TEST(ShippedGame, ThePauseButtonPausesAndResumeGoesOn)
{
    HeroGame game(OUTPOST_CONTENT_DIR);
    // Goes straight to the game scene, which the test above reaches through the loader at index 0.
    game.game.LoadScene(1);
    game.game.StepFrames(3);
    game.TapScreen();
    ASSERT_EQ(Engine::Time::timeScale(), 1.0f) << "play has started";

    // The tap that started play comes first because the start screen would otherwise still be up,
    // with time already at zero, and the check below would prove nothing.
    game.TapObject("HUD/PauseButton");
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game.Object("HUD/PausePanel").activeSelf());
    EXPECT_FALSE(game.Object("HUD/Joystick").activeSelf());

    game.game.StepFrames(10); // the panel grows in on real time
    game.TapObject("HUD/PausePanel/Resume");
    game.game.StepFrames(20); // and shrinks away before play goes on
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game.Object("HUD/PausePanel").activeSelf());
    EXPECT_TRUE(game.Object("HUD/Joystick").activeSelf());
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

} // namespace
