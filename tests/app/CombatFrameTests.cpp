#include "FreshGameTest.h"

#include "app/Application.h"
#include "engine/content/Instantiate.h"
#include "engine/conversion/ConvertToEntity.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/Components.h"
#include "simulation/EnemySpawnManager.h"

#include <gtest/gtest.h>

namespace
{

using CombatFrame = FreshGameTest;

// In the game's own frame, bullet damage is dealt in the late group before deaths are looked at, so an enemy
// shot dead is gone at the end of that very frame: no frame ever ends with a dead enemy still standing.
TEST_F(CombatFrame, AnEnemyShotDeadIsGoneAtTheEndOfTheFrameOfTheKillingHit)
{
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 7;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, 1.0f / 60.0f, 600));
    auto* waves = Engine::SceneManager::FindObjectOfType<Enemies::SpawnSystem::EnemySpawnManager>();
    ASSERT_NE(waves, nullptr);
    Engine::Destroy(&waves->gameObject());

    // Three metres in front of the standing hero: within its aim, so its pistol shoots the zombie down.
    Engine::GameObject* zombie = Engine::Instantiate(Engine::TemplateRef("enemies/zombie_regular"),
                                                     glm::vec3(0.0f, 0.0f, -2.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(zombie, nullptr);
    const Engine::Entity enemy = zombie->GetComponent<Engine::ConvertToEntity>()->entity();
    Engine::EntityManager& entities = app.world().Entities();
    int lastHealth = entities.Get<SharedECS::Components::HealthData>(enemy).health;
    int hits = 0;
    for (int frame = 0; frame < 600 && entities.Exists(enemy); ++frame)
    {
        app.Step(1.0f / 60.0f);
        if (!entities.Exists(enemy))
            break;
        const int health = entities.Get<SharedECS::Components::HealthData>(enemy).health;
        ASSERT_GT(health, 0) << "a frame ended with the dead enemy still in the world";
        hits += health < lastHealth ? 1 : 0;
        lastHealth = health;
    }
    EXPECT_FALSE(entities.Exists(enemy)) << "the hero never killed it";
    EXPECT_GE(hits, 1) << "it took hits before the killing one";
}

} // namespace
