#include "FreshGameTest.h"

#include "app/Application.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "flow/GameManager.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

using namespace SharedECS::Components;
using Engine::Entity;

using AbilityLevel = FreshGameTest;

// The first level's map, fences and waves with the exo troopers instead of the zombies: flat shooters,
// leaping runners, timer brutes and a lobbing boss.
TEST_F(AbilityLevel, ShootersAndJumpersDamageTheFencesAndTheScriptedPlayerStillWins)
{
    constexpr float kFrame = 1.0f / 30.0f;
    constexpr int kMaxFrames = 30 * 60 * 10;
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 20261231;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    SaveFile& save = SaveFile::instance();
    const int level = save.level;
    // The last theme's troopers are tougher than the first level's zombies: the hero comes armed as a player
    // who has reached them would be.
    save.gameData.rightHand = CharacterWeaponType::ak;
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, 600));
    Managers::LevelLayout* layout = SharedECS::LevelLink::Current().PlayedLayout();
    ASSERT_NE(layout, nullptr);
    layout->enemyType = SpawnEnemyType::exo;

    Engine::EntityManager& entities = app.world().Entities();
    std::map<Entity, int> fences; // the level's fences and their health at the start
    entities.CreateQuery<SavedFenceData, HealthData>().ForEach(
        [&](Entity fence, const SavedFenceData&, const HealthData& health) { fences[fence] = health.health; });
    ASSERT_FALSE(fences.empty()) << "the first level has fences";

    Engine::EntityQuery& bullets = entities.CreateQuery<BulletData>();
    Engine::EntityQuery& jumpers = entities.CreateQuery<Enemies::Components::EnemyJumpData, AimData>();
    bool enemyShot = false;
    bool leaptAtAFence = false;
    bool decided = false;
    for (int frame = 0; frame < kMaxFrames && !decided; ++frame)
    {
        player.Play(entities);
        app.Step(kFrame);
        bullets.ForEach([&](const BulletData& bullet) { enemyShot = enemyShot || bullet.fromEnemy; });
        jumpers.ForEach([&](const Enemies::Components::EnemyJumpData& jump, const AimData& aim)
                        { leaptAtAFence = leaptAtAFence || (jump.jumping() && fences.count(aim.target) != 0); });
        const Managers::GameManager* game = Managers::GameManager::instance.Get();
        decided = game != nullptr && game->finish();
    }

    ASSERT_TRUE(decided);
    EXPECT_GT(save.level, level) << "the level was lost";
    EXPECT_TRUE(enemyShot) << "no shooter fired";
    EXPECT_TRUE(leaptAtAFence) << "no jumper leapt at a fence";
    int damaged = 0;
    for (const auto& [fence, startHealth] : fences)
    {
        damaged += !entities.Exists(fence) || entities.Get<HealthData>(fence).health < startHealth ? 1 : 0;
    }
    EXPECT_GT(damaged, 0) << "no fence took a hit";
}

} // namespace
