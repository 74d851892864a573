#include "FreshGameTest.h"

#include "app/Application.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/PhysicsCollider.h"
#include "flow/GameManager.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemyTargetComponents.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace SharedECS::Components;
using Engine::Entity;

// The first level's map and waves with the exo troopers instead of the zombies: flat shooters, leaping
// runners, timer brutes and a lobbing boss. Four fences stand on the ways from the corners to the base.
class AbilityLevel : public FreshGameTest
{
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr int kMaxFrames = 30 * 60 * 10;
    static constexpr int kFenceHealth = 4000;

    struct Fence
    {
        Entity body = Entity::Null;
        Entity hitZone = Entity::Null;
    };

    // A fence: a solid block for enemies and their bullets, with a hit zone around it that names it.
    static Fence PlaceFence(Engine::EntityManager& entities, glm::vec3 at, int index)
    {
        Fence fence;
        fence.body = entities.Create();
        entities.Add(fence.body, Engine::Translation{at});
        entities.Add(fence.body, Engine::Rotation{});
        Engine::PhysicsCollider block = Engine::PhysicsCollider::Box(glm::vec3(1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        block.filter.belongsTo = 128;
        block.filter.collidesWith = 8 | 32; // the hero walks through, so the scripted player is never caught
        entities.Add(fence.body, block);
        entities.Add(fence.body, HealthData{kFenceHealth, kFenceHealth});
        entities.Add(fence.body, MonoData{});
        entities.Add(fence.body, SavedFenceData{index});
        fence.hitZone = entities.Create();
        entities.Add(fence.hitZone, Engine::Translation{at});
        entities.Add(fence.hitZone, Engine::Rotation{});
        Engine::PhysicsCollider zone =
            Engine::PhysicsCollider::Box(glm::vec3(1.5f, 1.25f, 1.5f), glm::vec3(0.0f, 1.25f, 0.0f));
        zone.isTrigger = true;
        zone.filter.belongsTo = 256;
        zone.filter.collidesWith = 8;
        entities.Add(fence.hitZone, zone);
        entities.Add(fence.hitZone, Enemies::TargetForEnemy{fence.body});
        return fence;
    }
};

TEST_F(AbilityLevel, ShootersAndJumpersDamageTheFencesAndTheScriptedPlayerStillWins)
{
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 20261231;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    SaveFile& save = SaveFile::instance();
    const int level = save.level;
    save.gameData.rightHand = CharacterWeaponType::pistol;
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, 600));
    Managers::LevelLayout* layout = SharedECS::LevelLink::Current().PlayedLayout();
    ASSERT_NE(layout, nullptr);
    layout->enemyType = SpawnEnemyType::exo;
    Engine::EntityManager& entities = app.world().Entities();
    std::vector<Fence> fences;
    int index = 0;
    for (const glm::vec3 at : {glm::vec3(-6, 0, 6), glm::vec3(6, 0, 6), glm::vec3(-6, 0, -6), glm::vec3(6, 0, -6)})
    {
        fences.push_back(PlaceFence(entities, at, index++));
    }

    Engine::EntityQuery& enemyShots = entities.CreateQuery<BulletData>();
    Engine::EntityQuery& jumpers = entities.CreateQuery<Enemies::Components::EnemyJumpData, AimData>();
    bool enemyShot = false;
    bool leaptAtAFence = false;
    bool decided = false;
    int fallen = 0;
    for (int frame = 0; frame < kMaxFrames && !decided; ++frame)
    {
        player.Play(entities);
        app.Step(kFrame);
        enemyShots.ForEach([&](const BulletData& bullet) { enemyShot = enemyShot || bullet.fromEnemy; });
        jumpers.ForEach(
            [&](const Enemies::Components::EnemyJumpData& jump, const AimData& aim)
            {
                for (const Fence& fence : fences)
                {
                    leaptAtAFence = leaptAtAFence || (jump.jumping() && aim.target == fence.body);
                }
            });
        // A fence that falls is gone, hit zone and all, and the enemies go on to the next thing.
        for (Fence& fence : fences)
        {
            if (entities.Exists(fence.body) && entities.Get<HealthData>(fence.body).health <= 0)
            {
                ++fallen;
                entities.Destroy(fence.body);
                entities.Destroy(fence.hitZone);
            }
        }
        const Managers::GameManager* game = Managers::GameManager::instance.Get();
        decided = game != nullptr && game->finish();
    }

    ASSERT_TRUE(decided);
    EXPECT_GT(save.level, level) << "the level was lost";
    EXPECT_TRUE(enemyShot) << "no shooter fired";
    EXPECT_TRUE(leaptAtAFence) << "no jumper leapt at a fence";
    int damaged = 0;
    for (const Fence& fence : fences)
    {
        damaged += entities.Exists(fence.body) && entities.Get<HealthData>(fence.body).health < kFenceHealth ? 1 : 0;
    }
    damaged += fallen;
    EXPECT_GT(damaged, 0) << "no fence took a hit";
}

} // namespace
