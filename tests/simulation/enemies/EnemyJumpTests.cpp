/*
 * Runs EnemyJumpSystem over small scenes and checks when an enemy starts a jump, how long the jump
 * lasts and what its landing does. A JumpArena holds the physics and the base; a test adds
 * obstacles and one jumper, steps whole frames and reads the outcome from the enemy's AimData
 * target, its EnemyJumpData timer and its MonoData. The search tests with an arena need a single
 * frame, while the flight tests use frames of 1/8 s to follow the timer up to the landing hit. The
 * last test builds its world by hand, without the arena, and expects that nothing changes.
 */
#include "EnemyTestSupport.h"

#include "harness/RegisteredSystems.h"
#include "simulation/EnemyJumpSystem.h"

#include <optional>
#include <vector>

namespace
{

using namespace EnemyTest;
using Enemies::Components::EnemyJumpData;
using SharedECS::Systems::EnemyJumpSystem;

// Jumps start between 2 and 6 away, last half a second and run at 9.
const glm::vec2 kWindow(2.0f, 6.0f);
constexpr float kJumpTime = 0.5f;
// The last value is the timer, which counts up from 0 during a jump. Starting it at the full jump
// time means no jump is running, so the search may start one in the very first frame.
const EnemyJumpData kReady{kWindow, 9.0f, kJumpTime, kJumpTime};

// Something standing on the enemy's way to the base, which is at (20, 0, 0) while the enemy is at the
// origin. Its collider is 2 high, so the jump ray (1 above the ground) meets it.
struct Obstacle
{
    glm::vec3 at;
    bool targetForEnemy = true;
    bool jumpIgnore = false;
    std::optional<glm::vec3> healthAt; // the damage-taking entity elsewhere; nothing: the obstacle itself
};

// A fence or building that takes its own damage, at x along the way.
Obstacle Fence(float x, float z = 0.0f)
{
    return {glm::vec3(x, 0.0f, z), true, false, std::nullopt};
}

// Still a valid target with its own health, so the JumpIgnore marker is the one thing that sets it
// apart from a fence at the same place.
Obstacle Ignored(float x)
{
    return {glm::vec3(x, 0.0f, 0.0f), true, true, std::nullopt};
}

// A wall enemies do not attack.
Obstacle Wall(float x)
{
    return {glm::vec3(x, 0.0f, 0.0f), false, false, std::nullopt};
}

// Puts the collider that the ray meets at x and the entity that takes the damage at healthX, so a
// test can tell which of the two distances is held against the window.
Obstacle WithHealthAt(float x, float healthX)
{
    return {glm::vec3(x, 0.0f, 0.0f), true, false, glm::vec3(healthX, 0.0f, 0.0f)};
}

// An arena with the physics and the jump system, and a base for the enemies to run at.
struct JumpArena
{
    explicit JumpArena(float frameSeconds = 1.0f / 60.0f) : arena(frameSeconds)
    {
        arena.AddPhysics();
        AddAsRegistered<EnemyJumpSystem>(arena.world().SimulationGroup());
        base = arena.Base(glm::vec3(20.0f, 0.0f, 0.0f));
    }

    // The obstacle's entity, and the entity its hits go to.
    std::pair<Entity, Entity> Add(const Obstacle& obstacle)
    {
        // Half sizes with the centre raised by 1: the box covers y 0 to 2, 0.25 to either side in
        // x and 1 to either side in z. A fence at z = 3 therefore covers z 2 to 4 and leaves the
        // ray along z = 0 free.
        const auto collider = Engine::PhysicsCollider::Box(glm::vec3(0.25f, 1.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        const Entity body = arena.Body(collider, obstacle.at);
        Entity health = body;
        if (obstacle.healthAt)
        {
            health = arena.HealthHolder(*obstacle.healthAt);
        }
        else
        {
            arena.entities.Add(body, HealthData{100, 100});
            arena.entities.Add(body, MonoData{});
        }
        if (obstacle.targetForEnemy)
        {
            // The marker sits on the collider's entity but names the one that takes the damage;
            // after a jump starts, the enemy's aim is expected to be that second entity.
            arena.entities.Add(body, Enemies::TargetForEnemy{health});
        }
        if (obstacle.jumpIgnore)
        {
            arena.entities.Add(body, Enemies::JumpIgnore{});
        }
        return {body, health};
    }

    // Stands at the origin and aims at the base, so a target other than the base after a frame
    // shows that the search has chosen an obstacle.
    Entity Jumper(EnemyJumpData jump = kReady)
    {
        const Entity enemy = arena.Enemy(glm::vec3(0.0f), base);
        arena.entities.Add(enemy, jump);
        return enemy;
    }

    EnemyArena arena;
    Entity base = Entity::Null;
};

TEST(EnemyJumpSearch, JumpsAtTheFirstThingOnTheWayWhoseHealthLiesWithinTheWindow)
{
    struct Row
    {
        const char* name;
        std::vector<Obstacle> obstacles;
        int expected; // index of the obstacle jumped at; -1: no jump
    };
    // The edges belong to the window, and the distance runs to the entity's position, not to the
    // face of its box: the fence at 2 has its near face at 1.75 and is still jumped at. The
    // collider at 9 with health at 4 shows that the ray reaches further than the window.
    const Row rows[] = {
        {"nothing on the way", {}, -1},
        {"a fence within the window", {Fence(4.0f)}, 0},
        {"a fence at the window's near edge", {Fence(2.0f)}, 0},
        {"a fence at the window's far edge", {Fence(6.0f)}, 0},
        {"a fence too close, a building within the window", {Fence(1.0f), Fence(5.0f)}, 1},
        {"a fence beyond the window", {Fence(8.0f)}, -1},
        {"a JumpIgnore target is passed over", {Ignored(3.0f), Fence(5.0f)}, 1},
        {"a wall enemies do not attack does not stop the ray", {Wall(3.0f), Fence(5.0f)}, 1},
        {"the distance is to the damage-taking entity, not to the collider", {WithHealthAt(3.0f, 9.0f)}, -1},
        {"a collider beyond the window whose health stands within it", {WithHealthAt(9.0f, 4.0f)}, 0},
        {"a fence beside the way", {Fence(4.0f, 3.0f)}, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        JumpArena scene;
        std::vector<Entity> healths;
        for (const Obstacle& obstacle : row.obstacles)
        {
            healths.push_back(scene.Add(obstacle).second);
        }
        const Entity enemy = scene.Jumper();

        scene.arena.game.StepFrames(1);

        const EnemyJumpData& jump = scene.arena.entities.Get<EnemyJumpData>(enemy);
        const bool jumped = row.expected >= 0;
        EXPECT_EQ(scene.arena.entities.Get<AimData>(enemy).target, jumped ? healths[size_t(row.expected)] : scene.base);
        // The frame that finds the target sets the timer to 0 and adds no time yet. Without a jump
        // the timer keeps its initial value, so both cases can be compared exactly.
        EXPECT_EQ(jump.timer, jumped ? 0.0f : kJumpTime);
        EXPECT_EQ(scene.arena.entities.Get<MonoData>(enemy).jump, jumped);
    }
}

// Each row changes one condition in a scene that would otherwise jump, since a fence at 4 lies
// inside the window.
TEST(EnemyJumpSearch, StartsNoJumpWhileAttackingStunnedWithoutMailboxOrTarget)
{
    struct Row
    {
        const char* name;
        void (*change)(Engine::EntityManager&, Entity enemy);
    };
    const Row rows[] = {
        {"its attack animation is running",
         [](Engine::EntityManager& e, Entity enemy) { e.Get<MonoData>(enemy).isAttacking = true; }},
        {"stunned", [](Engine::EntityManager& e, Entity enemy) { e.Get<StatusData>(enemy).stopTimer = true; }},
        {"no mailbox", [](Engine::EntityManager& e, Entity enemy) { e.Remove<MonoData>(enemy); }},
        {"no target", [](Engine::EntityManager& e, Entity enemy) { e.Get<AimData>(enemy).target = Entity::Null; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        JumpArena scene;
        scene.Add(Fence(4.0f));
        const Entity enemy = scene.Jumper();
        row.change(scene.arena.entities, enemy);
        // Read after the change, because one row clears the target itself; the system must then
        // leave it cleared.
        const Entity targetBefore = scene.arena.entities.Get<AimData>(enemy).target;

        scene.arena.game.StepFrames(1);

        EXPECT_EQ(scene.arena.entities.Get<AimData>(enemy).target, targetBefore);
        EXPECT_EQ(scene.arena.entities.Get<EnemyJumpData>(enemy).timer, kJumpTime);
    }
}

TEST(EnemyJumpFlight, LandsWithOneHitWhenItsTimeIsUpAndWaitsWhileStunned)
{
    // Frames of 1/8 s: the jump found in frame 1 needs four running frames; the stun holds it for one.
    struct Frame
    {
        const char* name;
        bool stunned;
        float timer;
        int fenceHealth;
    };
    // One continuous run, so each row builds on the state left by the row before. The timer adds
    // 0.125 per running frame, 0, 0.125, 0.25, 0.375, 0.5, and the stunned frame repeats 0.25
    // instead of adding to it.
    const Frame frames[] = {
        {"the jump starts", false, 0.0f, 100},
        {"in the air", false, 0.125f, 100},
        {"in the air", false, 0.25f, 100},
        {"stunned: the jump waits", true, 0.25f, 100},
        {"in the air again", false, 0.375f, 100},
        {"lands: one hit", false, 0.5f, 100 - kEnemyDamage},
        {"landed: a new jump may start, without a hit", false, 0.0f, 100 - kEnemyDamage},
    };
    JumpArena scene(0.125f);
    const Entity fence = scene.Add(Fence(4.0f)).first;
    const Entity enemy = scene.Jumper();
    for (const Frame& frame : frames)
    {
        SCOPED_TRACE(frame.name);
        // Written before the step so that it applies to this very frame, and cleared again by the
        // next row.
        scene.arena.entities.Get<StatusData>(enemy).stopTimer = frame.stunned;

        scene.arena.game.StepFrames(1);

        // Exact comparison works because 1/8 and its multiples up to 0.5 have exact float values.
        EXPECT_EQ(scene.arena.entities.Get<EnemyJumpData>(enemy).timer, frame.timer);
        EXPECT_EQ(scene.arena.Health(fence), frame.fenceHealth);
        EXPECT_EQ(scene.arena.entities.Get<MonoData>(fence).damageGiven, 100 - frame.fenceHealth);
        EXPECT_EQ(scene.arena.entities.Get<AimData>(enemy).target, fence);
    }
}

TEST(EnemyJumpFlight, TheLandingHitGoesThroughTheDamageRoutine)
{
    struct Row
    {
        const char* name;
        std::optional<IgnoreDamage> ignore;
        int expectedHealth;
    };
    const Row rows[] = {
        {"a plain target", std::nullopt, 100 - kEnemyDamage},
        {"an immune target (nuke)", IgnoreDamage{true, false}, 100},
        {"an immune target (healing bonus)", IgnoreDamage{false, true}, 100},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        JumpArena scene(0.125f);
        const Entity target = scene.arena.HealthHolder(glm::vec3(4.0f, 0.0f, 0.0f));
        if (row.ignore)
        {
            scene.arena.entities.Add(target, *row.ignore);
        }
        EnemyJumpData inFlight = kReady;
        // Half of the flight is already over: two frames of 0.125 bring the timer from 0.25 to
        // 0.5, so the landing falls in the second frame.
        inFlight.timer = 0.25f;
        const Entity enemy = scene.Jumper(inFlight);
        // Must follow Jumper, which aims the enemy at the base; the landing hit goes to whatever
        // the enemy aims at.
        scene.arena.entities.Get<AimData>(enemy).target = target;

        scene.arena.game.StepFrames(2);

        EXPECT_FALSE(scene.arena.entities.Get<EnemyJumpData>(enemy).jumping());
        EXPECT_EQ(scene.arena.Health(target), row.expectedHealth);
        EXPECT_EQ(scene.arena.entities.Get<MonoData>(target).damageGiven, 100 - row.expectedHealth);
        EXPECT_EQ(scene.arena.Health(enemy), 50) << "the jumper itself is never hit";
    }
}

TEST(EnemyJumpSearch, DoesNothingUntilTheHeroIsReady)
{
    Engine::World world;
    // The ray needs a built physics world. With it, the fence at 4 could be found, so a missing
    // obstacle is not what keeps the enemy still.
    world.FixedStepGroup().Add<Engine::BuildPhysicsWorldSystem>();
    AddAsRegistered<EnemyJumpSystem>(world.SimulationGroup());
    Engine::EntityManager& entities = world.Entities();
    const Entity fence = entities.Create<Engine::Translation>();
    entities.Add(fence, Engine::PhysicsCollider::Box(glm::vec3(0.25f, 1.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    entities.Get<Engine::Translation>(fence).Value = glm::vec3(4.0f, 0.0f, 0.0f);
    entities.Add(fence, Enemies::TargetForEnemy{fence});
    const Entity base = entities.Create<Engine::Translation>();
    entities.Get<Engine::Translation>(base).Value = glm::vec3(20.0f, 0.0f, 0.0f);
    const Entity enemy = entities.Create<Engine::Translation, StatusData, MonoData>();
    entities.Add(enemy, DamageData{kEnemyDamage});
    entities.Add(enemy, AimData{base, glm::vec3(0.0f), kAimDistance, kLongDistance});
    EnemyJumpData inFlight = kReady;
    // A timer of 0 is a jump that has just begun, so the test covers the flight as well as the
    // search.
    inFlight.timer = 0.0f;
    entities.Add(enemy, inFlight);

    // 40 updates of 0.02 s make 0.8 s, longer than the 0.5 s a jump takes, so a running system
    // would have moved the timer.
    for (int frame = 0; frame < 40; ++frame)
    {
        world.Update(0.02f);
    }

    EXPECT_EQ(entities.Get<EnemyJumpData>(enemy).timer, 0.0f) << "a jump in progress does not advance";
    EXPECT_EQ(entities.Get<AimData>(enemy).target, base);
    EXPECT_FALSE(entities.Get<MonoData>(enemy).jump);
}

} // namespace
