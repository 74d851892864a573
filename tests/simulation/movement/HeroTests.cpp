/*
 * Checks how the hero speeds up, stops and picks a target. The acceleration rows call
 * PlayerMovementSystem::Move directly on plain values, while the other two tests add one system to
 * an Engine::World, run a single update and read the outcome back from the hero's components. Each
 * aim row builds its own world, because an enemy left over from an earlier row could be the
 * nearest one.
 */
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/PlayerAimSystem.h"
#include "simulation/PlayerMovementSystem.h"
#include "simulation/Tags.h"

#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace SharedECS::Components;
using SharedECS::Systems::PlayerMovementSystem;

// The rows expect the frame's gain to be added first and the speed then cut to stick length times
// maxVelocity. With half stick, 2 + 0.5 * 2 gives 3, which is cut to 0.5 * 4 = 2. In the vertical
// row (2, 4, 0) has length 4.47 and is scaled as a whole to 4, about (1.79, 3.58, 0).
TEST(PlayerMovementTest, AcceleratesAlongTheStickUpToItsShareOfTopSpeedAndStopsWhenReleased)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        const char* name;
        glm::vec3 velocity;
        glm::vec2 input;
        glm::vec3 expectedVelocity;
        glm::vec3 expectedDirection;
    };
    // maxVelocity 4, acceleration 20, dt 0.1: one frame adds 2 per unit of stick.
    const Row rows[] = {
        {"released stick stops at once", glm::vec3(3.0f, 0.0f, 1.0f), glm::vec2(0.0f), glm::vec3(0.0f),
         glm::vec3(0.0f)},
        {"not-a-number stick stops", glm::vec3(3.0f, 0.0f, 1.0f), glm::vec2(kNaN, 0.5f), glm::vec3(0.0f),
         glm::vec3(0.0f)},
        {"below the limit just accelerates", glm::vec3(1.0f, 0.0f, 0.0f), glm::vec2(0.0f, 1.0f),
         glm::vec3(1.0f, 0.0f, 2.0f), glm::vec3(0.0f, 0.0f, 1.0f)},
        {"half stick holds half top speed", glm::vec3(2.0f, 0.0f, 0.0f), glm::vec2(0.5f, 0.0f),
         glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(0.5f, 0.0f, 0.0f)},
        {"the limit counts the vertical speed too", glm::vec3(0.0f, 4.0f, 0.0f), glm::vec2(1.0f, 0.0f),
         glm::vec3(2.0f, 4.0f, 0.0f) * (4.0f / glm::length(glm::vec3(2.0f, 4.0f, 0.0f))), glm::vec3(1.0f, 0.0f, 0.0f)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Engine::PhysicsVelocity velocity{row.velocity, glm::vec3(0.0f)};
        // The direction starts at 9 on each axis, which no row expects, so a row that ends at zero
        // proves that Move wrote it.
        MovementData movement{4.0f, 20.0f, glm::vec3(9.0f)};
        PlayerMovementSystem::Move(velocity, movement, row.input, 0.1f);
        ExpectVecNear(row.expectedVelocity, velocity.Linear);
        ExpectVecNear(row.expectedDirection, movement.direction);
    }
}

// Velocity and direction start away from zero, so the update itself has to clear them. At
// acceleration 60 and dt 1/60 a gradual brake would take only 1 off the speed of 2, so reaching
// zero also shows an immediate stop.
TEST(PlayerMovementSystemTest, WithoutAStickTheHeroStands)
{
    Engine::World world;
    world.SimulationGroup().Add<PlayerMovementSystem>();
    Engine::EntityManager& entities = world.Entities();
    Engine::Entity hero = entities.Create();
    entities.Add<SharedECS::Tags::PlayerData>(hero);
    entities.Add(hero, Engine::PhysicsVelocity{glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(0.0f)});
    entities.Add(hero, MovementData{4.0f, 60.0f, glm::vec3(1.0f, 0.0f, 0.0f)});

    world.Update(1.0f / 60.0f);

    ExpectVecNear(glm::vec3(0.0f), entities.Get<Engine::PhysicsVelocity>(hero).Linear);
    ExpectVecNear(glm::vec3(0.0f), entities.Get<MovementData>(hero).direction);
}

// The nearest enemy is picked first and only then held against a limit: 6 for a new target, 10 for
// the held one. With the held enemy at 8 and another at 7, the nearer one is refused, yet the held
// one isn't kept either, and the hero ends without a target.
TEST(PlayerAimSystemTest, TakesTheNearestEnemyWithinRangeAndHoldsItWhileItStaysNearest)
{
    const glm::vec3 moveDirection(0.0f, 0.0f, 1.0f);
    struct Row
    {
        const char* name;
        std::vector<glm::vec3> enemies;
        int held;     // index of the enemy already targeted, -1 for none
        int expected; // index of the resulting target, -1 for none
        // The offset divided by the full distance, with the height then zeroed: (3, 4, 0) is 5
        // away and gives (0.6, 0, 0), so an aim can be shorter than 1.
        glm::vec3 expectedAim;
    };
    const Row rows[] = {
        {"no enemy aims along the movement", {}, -1, -1, moveDirection},
        {"a new enemy within range is taken", {{3.0f, 0.0f, 4.0f}}, -1, 0, {0.6f, 0.0f, 0.8f}},
        {"a new enemy beyond range is not taken", {{7.0f, 0.0f, 0.0f}}, -1, -1, moveDirection},
        {"a held target is kept up to the long distance", {{9.0f, 0.0f, 0.0f}}, 0, 0, {1.0f, 0.0f, 0.0f}},
        {"a held target beyond the long distance is dropped", {{10.5f, 0.0f, 0.0f}}, 0, -1, moveDirection},
        {"a nearer enemy beyond range drops the held target",
         {{8.0f, 0.0f, 0.0f}, {-7.0f, 0.0f, 0.0f}},
         0,
         -1,
         moveDirection},
        {"a nearer enemy within range takes over",
         {{8.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -5.0f}},
         0,
         1,
         {0.0f, 0.0f, -1.0f}},
        {"of equally near enemies the later wins",
         {{5.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}},
         -1,
         1,
         {-1.0f, 0.0f, 0.0f}},
        {"height counts in the distance, not in the aim", {{3.0f, 4.0f, 0.0f}}, -1, 0, {0.6f, 0.0f, 0.0f}},
        {"an enemy on the hero aims along the movement", {{0.0f, 0.0f, 0.0f}}, -1, 0, moveDirection},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Engine::World world;
        world.SimulationGroup().Add<SharedECS::Systems::PlayerAimSystem>();
        Engine::EntityManager& entities = world.Entities();
        std::vector<Engine::Entity> enemies;
        // Enemies are created in the row's order, which the tie row relies on: both stand 5 away
        // and the second must win.
        for (glm::vec3 position : row.enemies)
        {
            Engine::Entity enemy = entities.Create();
            entities.Add(enemy, Enemies::EnemyData{});
            entities.Add(enemy, Engine::Translation{position});
            enemies.push_back(enemy);
        }
        Engine::Entity hero = entities.Create();
        entities.Add<SharedECS::Tags::PlayerData>(hero);
        entities.Add(hero, Engine::Translation{});
        entities.Add(hero, MovementData{4.0f, 60.0f, moveDirection});
        AimData aim;
        aim.target = row.held >= 0 ? enemies[row.held] : Engine::Entity::Null;
        aim.aimDistance = 6.0f;
        aim.longDistance = 10.0f;
        entities.Add(hero, aim);
        entities.Add(hero, MonoData{});

        world.Update(1.0f / 60.0f);

        const AimData& result = entities.Get<AimData>(hero);
        Engine::Entity expected = row.expected >= 0 ? enemies[row.expected] : Engine::Entity::Null;
        EXPECT_EQ(expected, result.target);
        ExpectVecNear(row.expectedAim, result.aimDirection);
        EXPECT_EQ(row.expected >= 0, entities.Get<MonoData>(hero).isAttacking);
    }
}
