/*
 * Checks the chase, the status rules, the upright body and the damage-ignoring switch, one system
 * at a time. StatusData links the first two: the status tests check how its fields are worked out
 * from other components, and the chase rows check what those fields do to velocity and direction.
 * The chase rows call MoveToTargetSystem::Chase on plain values. The other tests build a World
 * with just the system under test, so what changes between setup and check comes from that
 * system's update.
 */
#include "engine/core/MathUtil.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/FreezeVerticalRotationSystem.h"
#include "simulation/IgnoreDamageSystem.h"
#include "simulation/MoveToTargetSystem.h"
#include "simulation/StatusSystem.h"
#include "simulation/Tags.h"

#include "harness/RegisteredSystems.h"
#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <optional>

using namespace SharedECS::Components;
using namespace Enemies::Components;
using SharedECS::Systems::MoveToTargetSystem;

TEST(MoveToTargetTest, RunsAtTheTargetUnderTheStatusRules)
{
    // The unit vector to the target below: (6, 0, 8) is 10 away from the origin, which gives (0.6,
    // 0, 0.8).
    const glm::vec3 toward(0.6f, 0.0f, 0.8f);
    const glm::vec3 targetAt(6.0f, 0.0f, 8.0f);
    const glm::vec3 pushed(10.0f, 0.0f, 0.0f);
    // One frame's turn from the pushed velocity towards the full running velocity (2.4, 0, 3.2).
    // That is about 8.25 away, so a step of 1 ends near (9.08, 0, 0.39), still far above the limit
    // of 4. The last two rows share this value, one as it is and one scaled down to length 4.
    const glm::vec3 pushedStep = Engine::Math::MoveTowards(pushed, toward * 4.0f, 1.0f);
    struct Row
    {
        const char* name;
        std::optional<glm::vec3> target;
        glm::vec3 velocity;
        StatusData status;
        glm::vec3 expectedVelocity;
        glm::vec3 expectedDirection;
    };
    StatusData none;
    StatusData stopped;
    stopped.stopMove = true;
    StatusData jumping;
    // Above maxVelocity on purpose: the row expects the full 7, reached in one frame from rest, so
    // neither the limit nor the acceleration applies to it.
    jumping.overrideVelocity = 7.0f;
    StatusData knockedBack;
    knockedBack.disableVelClamp = true;
    // maxVelocity 4, acceleration 10, dt 0.1: the velocity turns by at most 1 per frame.
    const Row rows[] = {
        {"without a target it slows down",
         std::nullopt,
         {3.0f, 0.0f, 0.0f},
         none,
         {2.0f, 0.0f, 0.0f},
         {9.0f, 0.0f, 0.0f}},
        {"accelerates towards the target", targetAt, {0.0f, 0.0f, 0.0f}, none, toward, toward},
        {"standing on the target brakes without a direction",
         glm::vec3(0.0f),
         {3.0f, 0.0f, 0.0f},
         none,
         {2.0f, 0.0f, 0.0f},
         glm::vec3(0.0f)},
        {"a target straight above gives no direction",
         glm::vec3(0.0f, 5.0f, 0.0f),
         {0.0f, 0.0f, 0.0f},
         none,
         glm::vec3(0.0f),
         glm::vec3(0.0f)},
        {"stopped stands but still faces the target", targetAt, {3.0f, 0.0f, 0.0f}, stopped, glm::vec3(0.0f), toward},
        {"jumping runs at the jump speed above the limit",
         targetAt,
         {0.0f, 0.0f, 0.0f},
         jumping,
         toward * 7.0f,
         toward},
        {"knocked back keeps its speed above the limit", targetAt, pushed, knockedBack, pushedStep, toward},
        {"otherwise the speed is held to the limit", targetAt, pushed, none,
         pushedStep * (4.0f / glm::length(pushedStep)), toward},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Engine::PhysicsVelocity velocity{row.velocity, glm::vec3(0.0f)};
        // The starting direction has length 9, which no normalised direction has. A row that
        // expects it back shows that the direction was left alone, as without a target, while a
        // row that expects zero shows that it was cleared.
        MovementData movement{4.0f, 10.0f, glm::vec3(9.0f, 0.0f, 0.0f)};
        AimData aim;
        aim.aimDirection = movement.direction;
        // A null pointer means no target, which differs from a target at the enemy's own position.
        // Otherwise it points into the row, which outlives the call.
        const glm::vec3* target = row.target ? &*row.target : nullptr;
        MoveToTargetSystem::Chase(glm::vec3(0.0f), target, velocity, movement, aim, &row.status, 0.1f);
        ExpectVecNear(row.expectedVelocity, velocity.Linear);
        ExpectVecNear(row.expectedDirection, movement.direction);
        // The direction is written to both components, and they must agree in every row.
        ExpectVecNear(row.expectedDirection, aim.aimDirection);
    }
}

TEST(MoveToTargetSystemTest, NobodyMovesBeforeTheHeroIsReady)
{
    Engine::World world;
    AddAsRegistered<MoveToTargetSystem>(world.SimulationGroup());
    Engine::EntityManager& entities = world.Entities();
    Engine::Entity target = entities.Create();
    entities.Add(target, Engine::Translation{glm::vec3(5.0f, 0.0f, 0.0f)});
    Engine::Entity enemy = entities.Create();
    entities.Add(enemy, Engine::Translation{});
    entities.Add(enemy, Engine::PhysicsVelocity{});
    entities.Add(enemy, MovementData{4.0f, 10.0f, glm::vec3(0.0f)});
    // The target is set by hand, as no targeting system runs here. With a target 5 away and an
    // acceleration of 10, one frame of chasing would give a speed of about 0.17, so a zero
    // velocity shows that the chase was held back.
    entities.Add(enemy, AimData{target});

    world.Update(1.0f / 60.0f);

    ExpectVecNear(glm::vec3(0.0f), entities.Get<Engine::PhysicsVelocity>(enemy).Linear);
    ExpectVecNear(glm::vec3(0.0f), entities.Get<AimData>(enemy).aimDirection);
}

TEST(StatusSystemTest, RecomputesTheRulesFromStunSpecialShotAttackAndJump)
{
    struct Row
    {
        const char* name;
        bool attacking;
        std::optional<EffectsData> effects;
        std::optional<EnemySpecialShootData> special;
        std::optional<EnemyJumpData> jump;
        bool stopMove;
        bool stunned; // stopRotate and stopTimer
        float overrideVelocity;
    };
    EnemySpecialShootData shooting;
    shooting.activated = true;
    shooting.clipTime = 2.0f;
    // Copied from the running shot with the timer raised to the clip time of 2, so it tests the
    // boundary: a timer equal to the clip time is already over.
    EnemySpecialShootData shotOver = shooting;
    shotOver.timer = 2.0f;
    EnemySpecialShootData notActivated = shooting;
    notActivated.activated = false;
    // In the air, because the timer of 0.5 is below the jump time of 1; the next one has a timer
    // equal to it and has landed. The 7 is the jump speed that must come back as overrideVelocity.
    EnemyJumpData inJump{glm::vec2(0.0f), 7.0f, 1.0f, 0.5f};
    EnemyJumpData landed{glm::vec2(0.0f), 7.0f, 1.0f, 1.0f};
    const Row rows[] = {
        {"free", false, std::nullopt, std::nullopt, std::nullopt, false, false, -1.0f},
        {"attacking stands", true, std::nullopt, std::nullopt, std::nullopt, true, false, -1.0f},
        {"electro stun stops everything", false, EffectsData{1.0f}, std::nullopt, std::nullopt, true, true, -1.0f},
        {"spent electro stun", false, EffectsData{0.0f}, std::nullopt, std::nullopt, false, false, -1.0f},
        {"special shot stands", false, std::nullopt, shooting, std::nullopt, true, false, -1.0f},
        {"special shot over", false, std::nullopt, shotOver, std::nullopt, false, false, -1.0f},
        {"special shot not activated", false, std::nullopt, notActivated, std::nullopt, false, false, -1.0f},
        {"jumping takes the jump speed", false, std::nullopt, std::nullopt, inJump, false, false, 7.0f},
        {"landed", false, std::nullopt, std::nullopt, landed, false, false, -1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new world for each row, so the single entity carries only the optional components that
        // the row names.
        Engine::World world;
        world.SimulationGroup().Add<SharedECS::Systems::StatusSystem>();
        Engine::EntityManager& entities = world.Entities();
        Engine::Entity e = entities.Create();
        StatusData status;
        status.stopMove = status.stopRotate = status.stopTimer = true; // stale values are recomputed
        // Unlike the three flags above, this one is an input: it says that an attack is under way
        // and leads to stopMove alone.
        status.stopWhenAttacking = row.attacking;
        entities.Add(e, status);
        if (row.effects)
            entities.Add(e, *row.effects);
        if (row.special)
            entities.Add(e, *row.special);
        if (row.jump)
            entities.Add(e, *row.jump);

        world.Update(1.0f / 60.0f);

        const StatusData& result = entities.Get<StatusData>(e);
        EXPECT_EQ(row.stopMove, result.stopMove);
        // Only the electro stun stops rotation and timers; an attack or a special shot stops
        // movement and leaves both free.
        EXPECT_EQ(row.stunned, result.stopRotate);
        EXPECT_EQ(row.stunned, result.stopTimer);
        // Without a jump the value is -1, which stands for no override.
        EXPECT_EQ(row.overrideVelocity, result.overrideVelocity);
    }
}

TEST(StatusSystemTest, AKnockBackSuspendsTheSpeedLimitForOneAndAHalfSeconds)
{
    Engine::World world;
    world.SimulationGroup().Add<SharedECS::Systems::StatusSystem>();
    Engine::EntityManager& entities = world.Entities();
    Engine::Entity e = entities.Create();
    StatusData status;
    status.disableVelClamp = true;
    entities.Add(e, status);

    for (int frame = 1; frame <= 6; ++frame) // 6 x 0.25 s = 1.5 s: not yet over
    {
        world.Update(0.25f);
        // An assertion, so the first frame that ends the knock-back too early stops the test and
        // is named.
        ASSERT_TRUE(entities.Get<StatusData>(e).disableVelClamp) << "frame " << frame;
    }
    // The limit comes back only once the timer is past 1.5, not when it equals it. Quarter seconds
    // add up exactly in floating point, so the sixth frame lands right on the boundary and the
    // seventh reaches 1.75.
    world.Update(0.25f);
    EXPECT_FALSE(entities.Get<StatusData>(e).disableVelClamp);
    // The timer keeps its value in the frame that ends the knock-back instead of going back to
    // zero.
    EXPECT_EQ(1.75f, entities.Get<StatusData>(e).disableVelClampTimer);
}

TEST(FreezeVerticalRotationSystemTest, KeepsTheBodyUprightAtGroundHeight)
{
    Engine::World world;
    world.SimulationGroup().Add<SharedECS::Systems::FreezeVerticalRotationSystem>();
    Engine::EntityManager& entities = world.Entities();
    Engine::Entity e = entities.Create();
    entities.Add<SharedECS::Tags::FreezeVerticalRotation>(e);
    // Three different values, so the check can tell which axes were cleared.
    entities.Add(e, Engine::PhysicsMass{1.0f, glm::vec3(2.0f, 3.0f, 4.0f)});
    entities.Add(e, Engine::PhysicsVelocity{glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(1.0f, 1.0f, 1.0f)});
    entities.Add(e, Engine::Translation{glm::vec3(1.0f, 2.0f, 3.0f)});

    world.Update(1.0f / 60.0f);

    // Zero inverse inertia about x and z means no torque can tip the body over, while the
    // untouched y value still lets it turn about the vertical.
    ExpectVecNear(glm::vec3(0.0f, 3.0f, 0.0f), entities.Get<Engine::PhysicsMass>(e).InverseInertia);
    ExpectVecNear(glm::vec3(0.0f), entities.Get<Engine::PhysicsVelocity>(e).Angular);
    // The linear velocity stays whole, its vertical part included; the height is held through the
    // position alone, which goes from 2 to 0.
    ExpectVecNear(glm::vec3(1.0f, 2.0f, 3.0f), entities.Get<Engine::PhysicsVelocity>(e).Linear);
    ExpectVecNear(glm::vec3(1.0f, 0.0f, 3.0f), entities.Get<Engine::Translation>(e).Value);
}

TEST(IgnoreDamageSystemTest, AppliesAChangeOnceToTheReceiversOfThatMoment)
{
    Engine::World world;
    auto& system = world.SimulationGroup().Add<SharedECS::Systems::IgnoreDamageSystem>();
    Engine::EntityManager& entities = world.Entities();
    Engine::Entity early = entities.Create();
    // The second field starts as true and must stay so throughout, since the system may write only
    // the first.
    entities.Add(early, IgnoreDamage{false, true});

    // The two writes cancel out before the update, so the system has to compare values at its
    // update rather than react to each assignment.
    system.ignore = true;
    system.ignore = false; // back within the frame: no change
    world.Update(1.0f / 60.0f);
    EXPECT_FALSE(entities.Get<IgnoreDamage>(early).ignore);

    system.ignore = true;
    world.Update(1.0f / 60.0f);
    EXPECT_TRUE(entities.Get<IgnoreDamage>(early).ignore);
    EXPECT_TRUE(entities.Get<IgnoreDamage>(early).ignoreFromBonus);

    // This entity arrives after the change was applied. The switch is still on, yet the next
    // update must leave the entity alone: a change is handed out once, not repeated each frame.
    Engine::Entity late = entities.Create();
    entities.Add(late, IgnoreDamage{});
    world.Update(1.0f / 60.0f);
    EXPECT_FALSE(entities.Get<IgnoreDamage>(late).ignore);

    // Switching back is a new change and goes to the receivers present now. The early entity has
    // to flip, while the late one was false already.
    system.ignore = false;
    world.Update(1.0f / 60.0f);
    EXPECT_FALSE(entities.Get<IgnoreDamage>(early).ignore);
    EXPECT_FALSE(entities.Get<IgnoreDamage>(late).ignore);
    EXPECT_TRUE(entities.Get<IgnoreDamage>(early).ignoreFromBonus);
}

TEST(IgnoreDamageSystemTest, AChangeWithoutReceiversIsNotReplayedOnLaterOnes)
{
    Engine::World world;
    auto& system = world.SimulationGroup().Add<SharedECS::Systems::IgnoreDamageSystem>();
    Engine::EntityManager& entities = world.Entities();

    system.ignore = true;
    // This update uses up the change although there is nobody to receive it. Were it kept pending,
    // the entity made next would be switched on by the second update.
    world.Update(1.0f / 60.0f);
    Engine::Entity later = entities.Create();
    entities.Add(later, IgnoreDamage{});
    world.Update(1.0f / 60.0f);

    EXPECT_FALSE(entities.Get<IgnoreDamage>(later).ignore);
}
