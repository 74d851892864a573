/*
 * Drives EnemyWeaponSystem step by step and checks what an enemy does to a target its trigger
 * sphere touches: hits on the attack moment, hits on a timer, the landing that ends a jump, and
 * level shots. Contacts come from the physics, so an enemy placed on a target spends one step
 * entering and acts from the next one; several tests therefore step twice before they raise a
 * moment. Damage is read from the entity that holds the health, which need not be the box that is
 * touched. The last test builds its world by hand and expects no reaction.
 */
#include "EnemyTestSupport.h"

#include "engine/ecs/Markers.h"
#include "simulation/EnemyJumpSystem.h"
#include "simulation/EnemyTargetComponents.h"
#include "simulation/EnemyWeaponSystem.h"

#include "harness/RegisteredSystems.h"
#include "harness/VectorExpectations.h"

#include <optional>
#include <vector>

namespace
{

using namespace EnemyTest;
using Enemies::Components::EnemyAttackByTimerInTrigger;
using Enemies::Components::EnemyJumpData;
using Enemies::Components::ShooterEnemyData;
using SharedECS::Systems::EnemyWeaponSystem;

constexpr float kStep = 0.02f;

// Where the enemy's trigger sphere (radius 0.5) stands: touching the target box at the origin (half size
// 0.5), or well clear of it.
const glm::vec3 kTouching(0.8f, 0.0f, 0.0f);
// At x = 0.8 the sphere begins at 0.3, inside the box face at 0.5; at x = 5 it begins at 4.5 and
// touches nothing there.
const glm::vec3 kAway(5.0f, 0.0f, 0.0f);

// An arena whose frames are one fixed step each, with the physics and the melee attacks in the fixed-step
// group, and one enemy with a contact body.
struct MeleeArena
{
    explicit MeleeArena(float frameSeconds = kStep) : arena(frameSeconds)
    {
        arena.AddPhysics();
        AddAsRegistered<EnemyWeaponSystem>(arena.world().FixedStepGroup());
        // Starts clear of the origin, so the first step after a move to kTouching is a real enter
        // and not a contact that already existed.
        enemy = arena.Enemy(kAway);
        arena.GiveContactBody(enemy);
    }

    // Counts frames, which equal fixed steps only while the arena keeps its default frame time of
    // kStep.
    void Step(int steps = 1) { arena.game.StepFrames(steps); }
    MonoData& Mono() { return arena.entities.Get<MonoData>(enemy); }
    bool Attacking() { return Mono().isAttacking; }
    bool Standing() { return arena.entities.Get<StatusData>(enemy).stopWhenAttacking; }

    EnemyArena arena;
    Entity enemy = Entity::Null;
};

TEST(EnemyMeleeContact, AttacksFromTheStepAfterTouchingUntilItLeaves)
{
    // Tells a fresh attack moment from one that is merely still raised. The flag looks the same to
    // the system in both cases, so only the consumed mark can prevent a second hit.
    enum class Moment
    {
        None, // the bridge cleared the moment
        New,  // the attack animation reached its attack moment
        Held, // the bridge has not cleared the moment yet
    };
    struct Step
    {
        const char* name;
        glm::vec3 at;
        Moment moment;
        bool attacking;
        int health;
    };
    // The rows form one sequence on a single scene: position, contact and health carry over from
    // row to row. Health drops by one hit in the fourth and sixth rows only, the two where a new
    // moment meets a contact that is already staying.
    const Step steps[] = {
        {"far away: a moment passes unused", kAway, Moment::New, false, 100},
        {"first touch (enter): not attacking yet, the moment is lost", kTouching, Moment::New, false, 100},
        {"staying: stands and attacks, no moment", kTouching, Moment::None, true, 100},
        {"staying with a moment: one hit", kTouching, Moment::New, true, 100 - kEnemyDamage},
        {"the same moment still up: no second hit", kTouching, Moment::Held, true, 100 - kEnemyDamage},
        {"a new moment: the next hit", kTouching, Moment::New, true, 100 - 2 * kEnemyDamage},
        {"left (exit): stops attacking", kAway, Moment::New, false, 100 - 2 * kEnemyDamage},
        {"gone: nothing", kAway, Moment::None, false, 100 - 2 * kEnemyDamage},
    };
    MeleeArena scene;
    // Stands at z = 9, far from the box being touched, so a hit can reach it only through the link
    // the box holds.
    const Entity health = scene.arena.HealthHolder(glm::vec3(0.0f, 0.0f, 9.0f));
    scene.arena.TargetBox(glm::vec3(0.0f), health);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        scene.arena.Place(scene.enemy, step.at);
        if (step.moment == Moment::New)
        {
            scene.arena.RaiseAttackMoment(scene.enemy);
        }
        else if (step.moment == Moment::None)
        {
            // For Held neither branch runs: the raised moment and its consumed mark stay just as
            // the last step left them.
            scene.Mono().animAttackCalled = false;
        }

        scene.Step();

        EXPECT_EQ(scene.Attacking(), step.attacking);
        EXPECT_EQ(scene.Standing(), step.attacking);
        EXPECT_EQ(scene.arena.Health(health), step.health);
        EXPECT_EQ(scene.arena.entities.Get<MonoData>(health).damageGiven, 100 - step.health);
        if (step.moment == Moment::New)
        {
            EXPECT_TRUE(scene.Mono().animAttackConsumed) << "every attack moment is used up in its step";
        }
    }
}

TEST(EnemyMeleeContact, HitsOnlyTheFirstThingItAttacksInItsContactList)
{
    MeleeArena scene;
    // Contacts are listed by the other entity, so the plain body comes first, then A, then B.
    scene.arena.Body(Engine::PhysicsCollider::Box(glm::vec3(0.5f)), glm::vec3(0.8f, 0.0f, 0.3f));
    const Entity healthA = scene.arena.HealthHolder(glm::vec3(0.0f));
    const Entity healthB = scene.arena.HealthHolder(glm::vec3(0.0f));
    // A's box ends at x = 0.5 and B's begins at 1.1, while the sphere covers 0.3 to 1.3, so the
    // enemy touches both at once.
    scene.arena.TargetBox(glm::vec3(0.0f), healthA);
    scene.arena.TargetBox(glm::vec3(1.6f, 0.0f, 0.0f), healthB);
    scene.arena.Place(scene.enemy, kTouching);
    scene.Step(2);
    // Without this check B could keep its full health simply because it was never touched.
    ASSERT_EQ(scene.arena.entities.GetBuffer<Engine::StatefulTriggerEvent>(scene.enemy).size(), 3u)
        << "the enemy should touch all three bodies";

    // Three separate moments give three hits, and A takes them all; the choice does not move on to
    // B with the next moment.
    for (int moment = 1; moment <= 3; ++moment)
    {
        scene.arena.RaiseAttackMoment(scene.enemy);
        scene.Step();
    }

    EXPECT_EQ(scene.arena.Health(healthA), 100 - 3 * kEnemyDamage);
    EXPECT_EQ(scene.arena.Health(healthB), 100);
}

TEST(EnemyMeleeTimer, HitsOncePerSecondWhileTouchingAtTheClocksRunningPhase)
{
    // The enemy enters at step 1, stays in contact for steps 2..176 (3.5 s) and leaves at step 177. Its
    // timer ticks every 50 steps (1 s) from step `phase` on, touching or not.
    struct Row
    {
        const char* name;
        int phase;
        bool immune;
        std::vector<int> hitSteps;
        int lastTick;
    };
    // With phase 40 the ticks fall at 40, 90, 140 and 190. The enemy has left by step 177, so the
    // last one hits nothing but still moves lastAttackTime on. With phase 1 the first tick meets
    // the entering step, which does not attack yet, and the first hit waits until 51.
    const Row rows[] = {
        {"four ticks in contact", 10, false, {10, 60, 110, 160}, 160},
        {"the fourth tick comes at the last staying step", 26, false, {26, 76, 126, 176}, 176},
        {"three ticks in contact", 40, false, {40, 90, 140}, 190},
        {"a tick at the entering step is lost", 1, false, {51, 101, 151}, 201},
        {"an immune target keeps the rhythm and takes nothing", 10, true, {}, 160},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MeleeArena scene;
        const Entity health = scene.arena.HealthHolder(glm::vec3(0.0f));
        if (row.immune)
        {
            scene.arena.entities.Add(health, IgnoreDamage{false, true});
        }
        scene.arena.TargetBox(glm::vec3(0.0f), health);
        const double start = scene.arena.world().FixedStepGroup().ElapsedTime();
        // Sets the last attack back so that the next one is due exactly `phase` steps from now:
        // for phase 10 that is start + 0.2 s less the interval, so the interval is full at step
        // 10.
        const double lastAttackTime = start + row.phase * double(kStep) - EnemyWeaponSystem::kAttackInterval;
        scene.arena.entities.Add(scene.enemy, EnemyAttackByTimerInTrigger{lastAttackTime});
        scene.arena.Place(scene.enemy, kTouching);

        std::vector<int> hitSteps;
        for (int step = 1; step <= 210; ++step)
        {
            // Moved before the step runs, so step 176 is the last with a staying contact and a
            // tick there still hits.
            if (step == 177)
            {
                scene.arena.Place(scene.enemy, kAway);
            }
            const int before = scene.arena.Health(health);
            scene.Step();
            if (scene.arena.Health(health) != before)
            {
                hitSteps.push_back(step);
            }
            // Step 205 lies after the latest expected tick (201) and before the next one in any
            // row (210), so the stored time is settled for all of them. The clock is a sum of
            // small steps, hence the tolerance.
            if (step == 205)
            {
                EXPECT_NEAR(scene.arena.entities.Get<EnemyAttackByTimerInTrigger>(scene.enemy).lastAttackTime,
                            start + row.lastTick * double(kStep), 1e-6);
            }
        }

        EXPECT_EQ(hitSteps, row.hitSteps);
        EXPECT_EQ(scene.arena.Health(health), 100 - kEnemyDamage * int(row.hitSteps.size()));
    }
}

TEST(EnemyMeleeJump, AJumpEndsOnTouchingATargetWithExactlyOneLandingHit)
{
    struct Row
    {
        const char* name;
        bool momentAtLanding;
        int expectedHits;
    };
    const Row rows[] = {
        {"landing alone", false, 1},
        {"landing while the attack moment is due: the regular hit as well", true, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MeleeArena scene;
        AddAsRegistered<SharedECS::Systems::EnemyJumpSystem>(scene.arena.world().SimulationGroup());
        // The base box enemies touch; its jump time (0.5 s) runs out well within the test.
        const Entity base = scene.arena.Base(glm::vec3(0.0f));
        // The trigger needs a collider to touch, and the base here is both the touched box and the
        // aim, so landing and regular hits show up in one health value.
        scene.arena.entities.Add(base, Engine::PhysicsCollider::Box(glm::vec3(0.5f)));
        scene.arena.entities.Add(base, Engine::Rotation{});
        // The timer of 0 puts the enemy in the middle of a jump from the start; no search is
        // needed to begin it.
        scene.arena.entities.Add(scene.enemy, EnemyJumpData{glm::vec2(2.0f, 6.0f), 9.0f, 0.5f, 0.0f});
        scene.arena.entities.Get<AimData>(scene.enemy).target = base;
        scene.arena.Place(scene.enemy, kTouching);

        scene.Step(); // enters
        ASSERT_TRUE(scene.arena.entities.Get<EnemyJumpData>(scene.enemy).jumping());
        if (row.momentAtLanding)
        {
            // Raised between entering and staying, so the landing and the attack moment meet in
            // the same step and both must count.
            scene.arena.RaiseAttackMoment(scene.enemy);
        }
        scene.Step(); // stays: lands
        EXPECT_EQ(scene.arena.entities.Get<EnemyJumpData>(scene.enemy).timer, EnemyWeaponSystem::kJumpEndedTimer);
        // 60 steps are 1.2 s, more than twice the jump time. If contact had not ended the jump,
        // its own timer would run out here and add another landing hit.
        scene.Step(60); // past the jump's own time

        EXPECT_EQ(scene.arena.Health(base), 1000 - row.expectedHits * kEnemyDamage);
        EXPECT_EQ(scene.arena.entities.Get<EnemyJumpData>(scene.enemy).timer, EnemyWeaponSystem::kJumpEndedTimer);
        EXPECT_TRUE(scene.Attacking());
    }
}

TEST(EnemyMeleeContact, OneAttackMomentGivesOneHitHoweverManyStepsAFrameRuns)
{
    for (int stepsPerFrame : {1, 2, 3})
    {
        SCOPED_TRACE(std::to_string(stepsPerFrame) + " fixed steps in the frame");
        MeleeArena scene;
        const Entity health = scene.arena.HealthHolder(glm::vec3(0.0f));
        scene.arena.TargetBox(glm::vec3(0.0f), health);
        scene.arena.Place(scene.enemy, kTouching);
        // The first step enters and the second attacks, so the moment raised next can be used from
        // the first fixed step of the long frame.
        scene.Step(2);
        ASSERT_TRUE(scene.Attacking());

        scene.arena.RaiseAttackMoment(scene.enemy);
        // One frame of 0.06 s, for example, runs three fixed steps while the moment is raised once
        // and nothing clears it between them. The first step uses it up and the other two must not
        // hit again.
        scene.arena.game.StepFrame(kStep * float(stepsPerFrame));

        EXPECT_EQ(scene.arena.world().FixedStepGroup().StepsLastFrame(), stepsPerFrame);
        EXPECT_EQ(scene.arena.Health(health), 100 - kEnemyDamage);
    }
}

TEST(EnemyMeleeShot, ShootsLevelFromTheRightShootPointInsteadOfHitting)
{
    const glm::vec3 shootPoint(0.5f, 1.5f, 0.2f);
    struct Row
    {
        const char* name;
        glm::vec3 targetAt;
        bool shooterData;
        std::optional<glm::vec3> velocity; // nothing: no bullet
    };
    // The height difference is dropped and the rest is scaled to the template's 12. First row:
    // (3.5, 4, 4.2) less (0.5, 1.5, 0.2) is (3, 2.5, 4), flattened to (3, 0, 4) with length 5,
    // which gives (7.2, 0, 9.6). Straight above, nothing is left after flattening, so there is no
    // direction to shoot in.
    const Row rows[] = {
        {"a target higher up: a level shot", {3.5f, 4.0f, 4.2f}, true, glm::vec3(7.2f, 0.0f, 9.6f)},
        {"a target lower down: a level shot", {-2.5f, -3.0f, 0.2f}, true, glm::vec3(-12.0f, 0.0f, 0.0f)},
        {"a target straight above the shoot point: no shot", {0.5f, 6.0f, 0.2f}, true, std::nullopt},
        {"no shooter data: no shot", {3.5f, 4.0f, 4.2f}, false, std::nullopt},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MeleeArena scene;
        Engine::EntityManager& entities = scene.arena.entities;
        // The Prefab marker keeps the template out of the bullet query below, which is why a count
        // of 0 is right before a shot although the template carries BulletData.
        const Entity bulletTemplate =
            entities.Create<Engine::Prefab, Engine::Translation, Engine::Rotation, Engine::PhysicsVelocity>();
        entities.Add(bulletTemplate, BulletData{12.0f, Entity::Null, Entity::Null, true});
        entities.Add(scene.enemy, ::Tags::ShootInTriggerTag{});
        if (row.shooterData)
        {
            entities.Add(scene.enemy, ShooterEnemyData{0.0f, 0.0f, 0.0f, bulletTemplate, 0.0f});
        }
        // The health stands away from the touched box at the origin, and the expected velocities
        // point to the health, not to the box.
        const Entity health = scene.arena.HealthHolder(row.targetAt);
        scene.arena.TargetBox(glm::vec3(0.0f), health);
        scene.arena.Place(scene.enemy, kTouching);
        scene.Step(2);
        scene.Mono().shootPointR = shootPoint;
        scene.arena.RaiseAttackMoment(scene.enemy);
        Engine::EntityQuery& bullets = entities.CreateQuery<BulletData>();

        scene.Step();
        EXPECT_EQ(bullets.Count(), 0) << "bullets appear at the start of the next frame";
        EXPECT_EQ(scene.Mono().shotFiredR, row.velocity.has_value());
        scene.Step();

        EXPECT_EQ(scene.arena.Health(health), 100) << "a shooter never hits by contact";
        EXPECT_TRUE(scene.Mono().animAttackConsumed);
        const std::vector<Entity> fired = bullets.ToEntityArray();
        // Stops the test on a wrong count, since fired[0] is read below. A count of 1 also shows
        // that the moment, still raised in the second step, fired no second bullet.
        ASSERT_EQ(fired.size(), row.velocity ? 1u : 0u);
        // Only the missing shooter data is reported, and once; a target straight above is a silent
        // case.
        EXPECT_EQ(scene.arena.game.ErrorsContaining("shoots on contact but has no ShooterEnemyData"),
                  row.shooterData ? 0 : 1);
        if (row.velocity)
        {
            ExpectVecNear(shootPoint, entities.Get<Engine::Translation>(fired[0]).Value);
            ExpectVecNear(*row.velocity, entities.Get<Engine::PhysicsVelocity>(fired[0]).Linear, 1e-4f);
        }
    }
}

TEST(EnemyMeleeContact, DoesNothingUntilTheHeroIsReady)
{
    Engine::World world;
    auto& fixed = world.FixedStepGroup();
    // The four physics systems are added by hand because contact events must really arise;
    // otherwise the enemy would stay idle merely for lack of a contact.
    fixed.Add<Engine::BuildPhysicsWorldSystem>();
    fixed.Add<Engine::StepPhysicsWorldSystem>();
    fixed.Add<Engine::ExportPhysicsWorldSystem>();
    fixed.Add<Engine::StatefulEventsSystem>();
    AddAsRegistered<EnemyWeaponSystem>(fixed);
    Engine::EntityManager& entities = world.Entities();
    const Entity box = entities.Create<Engine::Translation, Engine::Rotation>();
    entities.Add(box, Engine::PhysicsCollider::Box(glm::vec3(0.5f)));
    entities.Add(box, HealthData{100, 100});
    entities.Add(box, Enemies::TargetForEnemy{box});
    const Entity enemy = entities.Create<Engine::Translation, Engine::Rotation, Enemies::EnemyData, StatusData>();
    entities.Get<Engine::Translation>(enemy).Value = kTouching;
    entities.Add(enemy, DamageData{kEnemyDamage});
    entities.Add(enemy, MonoData{});
    Engine::PhysicsCollider trigger = Engine::PhysicsCollider::Sphere(0.5f);
    trigger.isTrigger = true;
    entities.Add(enemy, Engine::PhysicsMass::CreateDynamic(trigger, 1.0f));
    entities.Add(enemy, trigger);
    entities.Add(enemy, Engine::PhysicsGravityFactor{0.0f});
    entities.AddBuffer<Engine::StatefulTriggerEvent>(enemy);

    for (int step = 0; step < 5; ++step)
    {
        // Raised before each update, so an active system would have had a moment to use in every
        // staying step.
        entities.Get<MonoData>(enemy).animAttackCalled = true;
        world.Update(kStep);
    }

    // Confirms the contact, so the unchanged flags and health below mean that the weapon system
    // held back, not that there was nothing to hit.
    EXPECT_EQ(entities.GetBuffer<Engine::StatefulTriggerEvent>(enemy).size(), 1u) << "the contact is there";
    EXPECT_FALSE(entities.Get<MonoData>(enemy).isAttacking);
    EXPECT_FALSE(entities.Get<MonoData>(enemy).animAttackConsumed);
    EXPECT_FALSE(entities.Get<StatusData>(enemy).stopWhenAttacking);
    EXPECT_EQ(entities.Get<HealthData>(box).health, 100);
}

} // namespace
