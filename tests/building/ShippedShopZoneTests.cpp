#include "app/FreshGameTest.h"
#include "harness/ScriptedPlayer.h"

#include "app/Application.h"
#include "building/ShopZoneController.h"
#include "engine/content/AssetDatabase.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/render/WorldText.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "flow/LevelManager.h"
#include "simulation/state/MoneySO.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace
{

using ShippedShopZone = FreshGameTest;

// The first level as the game ships it, with its physics: the hero walks into the hero-upgrade zone beside
// the spawn point and stands there with 25 coins, which buys the zone's first level of 10.
TEST_F(ShippedShopZone, TheHeroWhoStandsInTheFirstLevelsZoneBuysItsFirstLevel)
{
    constexpr float kFrame = 1.0f / 30.0f;
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 20261231;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, 600));

    const Managers::LevelManager* level = Managers::GameManager::instance->Level();
    ASSERT_NE(level, nullptr);
    // The hero-upgrade zone comes first; the defenders' zones follow it.
    ASSERT_FALSE(level->ShopZones().empty());
    ShopZoneController& zone = *level->ShopZones()[0].Get();
    ASSERT_EQ(zone.gameObject().name(), "General");
    const Engine::WorldText* text =
        zone.transform().Find("Canvas/Text")->gameObject().GetComponent<Engine::WorldText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "0/10");
    MoneySO* coins = app.runtime().assets().Load<MoneySO>("currency/coins").asset;
    ASSERT_NE(coins, nullptr);
    coins->SetValue(25);

    // Walk to the middle of the zone, then stand still.
    Engine::EntityManager& entities = app.world().Entities();
    Joystick& joystick = *Joystick::instance;
    const glm::vec3 target = zone.transform().position();
    int frame = 0;
    for (; frame < 30 * 10; ++frame)
    {
        const glm::vec3 hero = entities.Get<Engine::Translation>(Managers::HeroSpawner::instance->player()).Value;
        const glm::vec3 offset{target.x - hero.x, 0.0f, target.z - hero.z};
        if (glm::length(offset) < 0.3f)
        {
            break;
        }
        const glm::vec3 direction = glm::normalize(offset);
        joystick.input = glm::vec2(direction.x, direction.z);
        app.Step(kFrame);
    }
    ASSERT_LT(frame, 30 * 10) << "the hero never reached the zone";
    joystick.input = glm::vec2(0.0f);
    for (int wait = 0; wait < 30 * 5 && SaveFile::instance().gameData.GetShopLevel(UpgradeMode::player) == 0; ++wait)
    {
        app.Step(kFrame);
    }

    EXPECT_EQ(SaveFile::instance().gameData.GetShopLevel(UpgradeMode::player), 1);
    EXPECT_EQ(coins->value(), 15);
    EXPECT_EQ(text->text, "0/20");
    EXPECT_TRUE(zone.InTrigger());
}

} // namespace
