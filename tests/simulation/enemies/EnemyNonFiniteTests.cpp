/*
 * Drives the simulation systems with NaN and infinite positions and checks what they leave in
 * health, velocity, direction and target. The first test runs the NaN kill alone on single
 * entities in a bare world. The second builds a whole arena, runs the enemy systems in sequence
 * for a few frames and reads the enemy's components afterwards. Both are tables of rows, and each
 * row gets a fresh world so that no bad position leaks into the next one.
 */
#include "EnemyTestSupport.h"

#include "engine/core/MathUtil.h"
#include "simulation/EnemyJumpSystem.h"
#include "simulation/EnemyKillNanSystem.h"
#include "simulation/EnemyTargetingSystem.h"
#include "simulation/MoveToTargetSystem.h"
#include "simulation/StatusSystem.h"

#include <limits>
#include <optional>

namespace
{

using namespace EnemyTest;
using Enemies::Components::EnemyJumpData;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The rule is about NaN only: one NaN component in x, y or z is enough, and it applies with or
// without EnemyData. Infinity is left alone, so the row with infinite x and z keeps its 40 health.
TEST(EnemyKillNan, GivesZeroHealthToAnythingWhosePositionIsNotANumber)
{
    struct Row
    {
        const char* name;
        glm::vec3 position;
        int health;
        bool enemy;
        int expected;
    };
    // The dead enemy starts at -15 and must end at exactly 0, so health is overwritten and not
    // merely lowered to zero.
    const Row rows[] = {
        {"an enemy with NaN x", {kNaN, 0.0f, 0.0f}, 40, true, 0},
        {"a hero with NaN y", {0.0f, kNaN, 0.0f}, 100, false, 0},
        {"a building with NaN z", {1.0f, 2.0f, kNaN}, 500, false, 0},
        {"an already dead enemy at NaN", {kNaN, kNaN, kNaN}, -15, true, 0},
        {"an infinite position does not count", {kInfinity, 0.0f, -kInfinity}, 40, true, 40},
        {"a finite position", {3.0f, 0.0f, -2.0f}, 40, true, 40},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Engine::World world;
        world.SimulationGroup().Add<SharedECS::Systems::EnemyKillNanSystem>();
        Engine::EntityManager& entities = world.Entities();
        const Entity entity = entities.Create();
        entities.Add(entity, Engine::Translation{row.position});
        entities.Add(entity, HealthData{row.health, 100});
        if (row.enemy)
        {
            entities.Add(entity, Enemies::EnemyData{1});
        }

        world.Update(1.0f / 60.0f);

        EXPECT_EQ(entities.Get<HealthData>(entity).health, row.expected);
        // The starting health must survive the kill; only the current value is written.
        EXPECT_EQ(entities.Get<HealthData>(entity).startHealth, 100);
    }
}

// The default group in the game's order for enemies: status rules, targeting, jumps, the chase, the NaN
// kill. A target whose position went bad must never reach the chase.
TEST(EnemyNonFinitePositions, NeverGiveTheChaseANonFiniteVelocity)
{
    struct Row
    {
        const char* name;
        glm::vec3 basePosition;
        std::optional<glm::vec3> jumpTargetPosition; // the enemy is mid-jump at a target placed here
        // A function of the base, because the base entity doesn't exist yet when the table is
        // built.
        Entity (*expectedTarget)(Entity base);
    };
    // Both lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in Row.
    auto none = [](Entity) { return Entity::Null; };
    auto base = [](Entity b) { return b; };
    const Row rows[] = {
        {"a base at a NaN position", {kNaN, 0.0f, 0.0f}, std::nullopt, none},
        {"a base at an infinite position", {0.0f, 0.0f, kInfinity}, std::nullopt, none},
        {"a jump target gone NaN mid-jump", {20.0f, 0.0f, 0.0f}, glm::vec3(kNaN, 0.0f, 4.0f), none},
        {"a jump target gone infinite mid-jump", {20.0f, 0.0f, 0.0f}, glm::vec3(kInfinity, 0.0f, 0.0f), none},
        {"a sound base (the control)", {20.0f, 0.0f, 0.0f}, std::nullopt, base},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EnemyArena arena;
        arena.AddPhysics();
        auto& simulation = arena.world().SimulationGroup();
        simulation.Add<SharedECS::Systems::StatusSystem>();
        simulation.Add<SharedECS::Systems::EnemyTargetingSystem>();
        simulation.Add<SharedECS::Systems::EnemyJumpSystem>();
        simulation.Add<SharedECS::Systems::MoveToTargetSystem>();
        simulation.Add<SharedECS::Systems::EnemyKillNanSystem>();
        const Entity theBase = arena.Base(row.basePosition);
        const Entity enemy = arena.Enemy(glm::vec3(0.0f), theBase);
        // Starts with a finite, nonzero velocity, so the check at the end covers a value the chase
        // had to work from.
        arena.entities.Add(enemy, Engine::PhysicsVelocity{glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f)});
        arena.entities.Add(enemy, MovementData{4.0f, 10.0f, glm::vec3(0.0f)});
        if (row.jumpTargetPosition)
        {
            const Entity jumpTarget = arena.HealthHolder(*row.jumpTargetPosition);
            // Jump time 1 with the timer at 0: three frames of 1/60 s add up to only 0.05 s, so
            // the enemy is still in its jump at the checks.
            arena.entities.Add(enemy, EnemyJumpData{glm::vec2(2.0f, 6.0f), 9.0f, 1.0f, 0.0f});
            // Replaces the base as the held target. The base at (20, 0, 0) is sound in these rows,
            // yet Null is expected: a jumper that loses its target doesn't switch to the base in
            // mid-air.
            arena.entities.Get<AimData>(enemy).target = jumpTarget;
        }

        arena.game.StepFrames(3);

        const glm::vec3 velocity = arena.entities.Get<Engine::PhysicsVelocity>(enemy).Linear;
        EXPECT_TRUE(Engine::Math::IsFinite(velocity)) << velocity.x << ", " << velocity.y << ", " << velocity.z;
        EXPECT_TRUE(Engine::Math::IsFinite(arena.entities.Get<MovementData>(enemy).direction));
        EXPECT_EQ(arena.entities.Get<AimData>(enemy).target, row.expectedTarget(theBase));
        // 50 is the health the arena gives its enemies. A change here would mean that the bad
        // target position had spread into the enemy's own.
        EXPECT_EQ(arena.Health(enemy), 50) << "the enemy's own position stayed sound";
    }
}

} // namespace
