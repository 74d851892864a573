#include "building/AgentData.h"
#include "building/SoldierAimSystem.h"
#include "building/SoldierData.h"
#include "building/SoldierDeathSystem.h"
#include "building/SoldierSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

using namespace SharedECS::Components;

namespace
{

constexpr float kFrame = 1.0f / 30.0f;

Engine::LocalToWorld At(glm::vec3 position)
{
    return Engine::LocalToWorld{glm::translate(glm::mat4(1.0f), position)};
}

// A world running the soldiers' posts and deaths as the frame list orders them, with the base's posts.
struct SoldierWorld
{
    explicit SoldierWorld(std::vector<glm::vec3> posts)
    {
        world.SimulationGroup().Add<SoldierSystem>();
        world.LateSimulationGroup().Add<SoldierDeathSystem>();
        std::vector<SoldierPointData> points;
        for (glm::vec3 post : posts)
        {
            points.push_back(SoldierPointData{post, false});
        }
        soldiers().soldierPoints = points;
    }

    SoldierSystem& soldiers() { return *world.GetExistingSystem<SoldierSystem>(); }

    // A soldier as its conversion makes it, standing at `position` (no scene object: no agent to drive).
    Engine::Entity Hire(glm::vec3 position = glm::vec3(0.0f, 0.0f, -20.0f), int health = 60)
    {
        Engine::EntityManager& entities = world.Entities();
        const Engine::Entity soldier = entities.Create();
        entities.Add(soldier, Engine::Translation{position});
        entities.Add(soldier, At(position));
        entities.Add(soldier, HealthData{health, 60});
        entities.Add(soldier, SoldierData{});
        entities.Add(soldier, AgentData{});
        entities.Add(soldier, AimData{Engine::Entity::Null, glm::vec3(0.0f), 8.0f, 8.0f});
        return soldier;
    }

    const SoldierData& Data(Engine::Entity soldier) { return world.Entities().Get<SoldierData>(soldier); }

    Engine::World world;
};

} // namespace

// Three posts, five soldiers: the first three in visit order take posts 0, 1 and 2, one a frame each; the
// other two wait. The post of a soldier that dies is free in the frame of its death and taken by a waiting
// soldier the next frame; the dead soldier holds none and takes none.
TEST(SoldierPosts, TakenInVisitOrderAndPassedOnAtADeath)
{
    SoldierWorld game({glm::vec3(-3.0f, 0.0f, -3.0f), glm::vec3(3.0f, 0.0f, -3.0f), glm::vec3(0.0f, 0.0f, 3.0f)});
    std::vector<Engine::Entity> hired;
    for (int i = 0; i < 5; ++i)
    {
        hired.push_back(game.Hire());
    }
    game.world.Update(kFrame);
    const std::vector<int> expected{0, 1, 2, -1, -1};
    for (size_t i = 0; i < hired.size(); ++i)
    {
        SCOPED_TRACE("soldier " + std::to_string(i));
        EXPECT_EQ(game.Data(hired[i]).pointIndex, expected[i]);
        EXPECT_EQ(game.Data(hired[i]).state, SoldierState::moving);
    }
    for (const SoldierPointData& post : *game.soldiers().soldierPoints)
    {
        EXPECT_TRUE(post.occupied);
    }

    // The soldier on post 1 dies: the post is free at the end of that frame, and the dead soldier drops it.
    game.world.Entities().Get<HealthData>(hired[1]).health = 0;
    game.world.Update(kFrame);
    EXPECT_FALSE((*game.soldiers().soldierPoints)[1].occupied);
    EXPECT_EQ(game.Data(hired[1]).pointIndex, -1) << "a dead soldier holds no post";

    // The next frame the first waiting soldier in visit order takes it; the dead one (not yet removed here)
    // never does.
    game.world.Update(kFrame);
    EXPECT_EQ(game.Data(hired[3]).pointIndex, 1);
    EXPECT_EQ(game.Data(hired[4]).pointIndex, -1);
    EXPECT_EQ(game.Data(hired[1]).pointIndex, -1);
    game.world.Update(kFrame);
    EXPECT_EQ(game.Data(hired[1]).pointIndex, -1) << "a soldier at zero health took a post";
}

// Strictly closer than 0.2 to its post a soldier stands and shoots; at 0.2 or beyond it walks back.
TEST(SoldierPosts, ArrivalIsStrictlyCloserThanTwoTenths)
{
    struct Row
    {
        const char* name;
        glm::vec3 offset;
        SoldierState expected;
    };
    for (const Row& row : {Row{"exactly 0.2 away", glm::vec3(0.2f, 0.0f, 0.0f), SoldierState::moving},
                           Row{"0.19 away", glm::vec3(0.0f, 0.0f, 0.19f), SoldierState::shooting},
                           Row{"on the post", glm::vec3(0.0f), SoldierState::shooting},
                           Row{"pushed off by a metre", glm::vec3(1.0f, 0.0f, 0.0f), SoldierState::moving}})
    {
        SCOPED_TRACE(row.name);
        const glm::vec3 post(0.0f); // so the offsets are exact distances
        SoldierWorld game({post});
        const Engine::Entity soldier = game.Hire(post + row.offset);
        game.world.Update(kFrame); // takes the post
        game.world.Update(kFrame); // measures
        EXPECT_EQ(game.Data(soldier).pointIndex, 0);
        EXPECT_EQ(game.Data(soldier).state, row.expected);
    }
}

TEST(SoldierPosts, WithoutPostsNothingIsTakenAndDisposingTwiceIsHarmless)
{
    SoldierWorld game({glm::vec3(1.0f, 0.0f, 1.0f)});
    game.soldiers().DisposeArray();
    EXPECT_FALSE(game.soldiers().soldierPoints.has_value());
    game.soldiers().DisposeArray();
    EXPECT_FALSE(game.soldiers().soldierPoints.has_value());
    const Engine::Entity soldier = game.Hire();
    game.world.Entities().Get<HealthData>(soldier).health = 0;
    game.world.Update(kFrame);
    EXPECT_EQ(game.Data(soldier).pointIndex, -1);
    EXPECT_EQ(game.Data(soldier).state, SoldierState::moving);
}

// The nearest enemy by 3D distance is the target within range; the direction points at it on the ground
// plane without being renormalised; beyond the range (or with no enemy) there is none and the direction stays.
TEST(SoldierFindTarget, TakesTheNearestWithinRangeAsSpecifiedCaseByCase)
{
    const glm::vec3 previous(0.0f, 0.0f, 1.0f);
    struct Row
    {
        const char* name;
        std::vector<glm::vec3> enemies;
        int expectedTarget; // index into enemies, -1 for none
        glm::vec3 expectedDirection;
    };
    const Row rows[] = {
        {"a tie goes to the later enemy",
         {{3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.0f}, {-3.0f, 0.0f, 0.0f}},
         2,
         {-1.0f, 0.0f, 0.0f}},
        {"the nearer enemy wins wherever it is listed",
         {{0.0f, 0.0f, 6.0f}, {2.0f, 0.0f, 0.0f}},
         1,
         {1.0f, 0.0f, 0.0f}},
        {"exactly at the aim distance is taken", {{0.0f, 0.0f, 8.0f}}, 0, {0.0f, 0.0f, 1.0f}},
        {"just beyond gives none and keeps the direction", {{8.01f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}}, -1, previous},
        {"no enemy gives none", {}, -1, previous},
        {"a height difference shortens the flat direction", {{3.0f, 4.0f, 0.0f}}, 0, {0.6f, 0.0f, 0.0f}},
        {"an enemy on the shooter keeps the direction", {{0.0f, 0.0f, 0.0f}}, 0, previous},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Engine::EntityManager entities;
        std::vector<Engine::Entity> enemies;
        for (glm::vec3 position : row.enemies)
        {
            const Engine::Entity enemy = entities.Create();
            entities.Add(enemy, At(position));
            entities.Add(enemy, Enemies::EnemyData{});
            enemies.push_back(enemy);
        }
        AimData aim{Engine::Entity::Null, previous, 8.0f, 12.0f};
        MonoData mono;
        mono.isAttacking = !enemies.empty();
        SoldierAimSystem::FindTarget(enemies, aim, mono, At(glm::vec3(0.0f)), entities);
        const Engine::Entity expected =
            row.expectedTarget >= 0 ? enemies[size_t(row.expectedTarget)] : Engine::Entity::Null;
        EXPECT_EQ(aim.target, expected);
        EXPECT_EQ(mono.isAttacking, expected != Engine::Entity::Null);
        EXPECT_NEAR(aim.aimDirection.x, row.expectedDirection.x, 1e-6f);
        EXPECT_EQ(aim.aimDirection.y, 0.0f);
        EXPECT_NEAR(aim.aimDirection.z, row.expectedDirection.z, 1e-6f);
    }
}

// Only a soldier standing at its post aims; one on its way aims at nothing and keeps its last direction.
TEST(SoldierAim, OnlyASoldierAtItsPostAims)
{
    for (const SoldierState state : {SoldierState::moving, SoldierState::shooting})
    {
        SCOPED_TRACE(state == SoldierState::moving ? "moving" : "shooting");
        Engine::World world;
        world.SimulationGroup().Add<SoldierAimSystem>();
        Engine::EntityManager& entities = world.Entities();
        const Engine::Entity enemy = entities.Create();
        entities.Add(enemy, Engine::Translation{glm::vec3(5.0f, 0.0f, 0.0f)});
        entities.Add(enemy, At(glm::vec3(5.0f, 0.0f, 0.0f)));
        entities.Add(enemy, Enemies::EnemyData{});
        const Engine::Entity soldier = entities.Create();
        entities.Add(soldier, Engine::Translation{glm::vec3(0.0f)});
        entities.Add(soldier, At(glm::vec3(0.0f)));
        entities.Add(soldier, SoldierData{state, 0});
        entities.Add(soldier, AimData{enemy, glm::vec3(0.0f, 0.0f, -1.0f), 8.0f, 8.0f});
        MonoData mono;
        mono.isAttacking = true;
        entities.Add(soldier, mono);
        world.Update(kFrame);
        const AimData& aim = entities.Get<AimData>(soldier);
        if (state == SoldierState::shooting)
        {
            EXPECT_EQ(aim.target, enemy);
            EXPECT_EQ(aim.aimDirection, glm::vec3(1.0f, 0.0f, 0.0f));
            EXPECT_TRUE(entities.Get<MonoData>(soldier).isAttacking);
        }
        else
        {
            EXPECT_EQ(aim.target, Engine::Entity::Null);
            EXPECT_EQ(aim.aimDirection, glm::vec3(0.0f, 0.0f, -1.0f));
            EXPECT_FALSE(entities.Get<MonoData>(soldier).isAttacking);
        }
    }
}
