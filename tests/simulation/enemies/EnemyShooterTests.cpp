#include "EnemyTestSupport.h"

#include "engine/core/MathUtil.h"
#include "engine/ecs/Markers.h"
#include "simulation/BuildingComponents.h"
#include "simulation/EnemyTargetComponents.h"
#include "simulation/EnemyWeaponSystem.h"
#include "simulation/RotationSystem.h"
#include "simulation/StatusSystem.h"
#include "simulation/StopAndShootEnemySystem.h"

#include "harness/RegisteredSystems.h"
#include "harness/VectorExpectations.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>
#include <vector>

namespace
{

using namespace EnemyTest;
using Enemies::Components::EffectsData;
using Enemies::Components::ShooterEnemyData;
using Enemies::Specials::Systems::StopAndShootEnemySystem;

constexpr float kBulletSpeed = 12.0f;
// Starts attacking within 6, keeps attacking within 9 (within 12 when the target is a saved fence).
const ShooterEnemyData kFlat{12.0f, 6.0f, 9.0f, Entity::Null, 0.0f};

// The rotation that looks along `direction` in the ground plane.
glm::quat Facing(glm::vec3 direction)
{
    return Engine::Math::LookRotation(glm::normalize(direction));
}

// An arena with the stop-and-shoot system, one shooter at the origin and a bullet template.
struct ShooterArena
{
    explicit ShooterArena(ShooterEnemyData data = kFlat, float frameSeconds = 1.0f / 60.0f) : arena(frameSeconds)
    {
        AddAsRegistered<StopAndShootEnemySystem>(arena.world().SimulationGroup());
        Engine::EntityManager& entities = arena.entities;
        bullet = entities.Create<Engine::Prefab, Engine::Translation, Engine::Rotation, Engine::PhysicsVelocity>();
        entities.Add(bullet, BulletData{kBulletSpeed, Entity::Null, Entity::Null, true});
        data.bullet = bullet;
        enemy = arena.Enemy(glm::vec3(0.0f));
        entities.Add(enemy, Engine::LocalToWorld{});
        entities.Add(enemy, EffectsData{});
        entities.Add(enemy, ::Tags::StopAndShootTag{});
        entities.Add(enemy, data);
        bullets = &entities.CreateQuery<BulletData>();
    }

    // Something enemies attack at `position`, taking its own damage.
    Entity Target(glm::vec3 position)
    {
        const Entity target = arena.HealthHolder(position);
        arena.entities.Add(target, Enemies::TargetForEnemy{target});
        return target;
    }

    void Step(int frames = 1) { arena.game.StepFrames(frames); }
    MonoData& Mono() { return arena.entities.Get<MonoData>(enemy); }
    StatusData& Status() { return arena.entities.Get<StatusData>(enemy); }
    // The bullets made so far (not the template).
    std::vector<Entity> Fired() { return bullets->ToEntityArray(); }
    // Raises an attack moment and plays two frames: the shot is recorded, then its bullet appears.
    void ShootOnce()
    {
        arena.RaiseAttackMoment(enemy);
        Step(2);
    }

    EnemyArena arena;
    Entity enemy = Entity::Null;
    Entity bullet = Entity::Null;
    Engine::EntityQuery* bullets = nullptr;
};

TEST(EnemyShooterTarget, TakesTheNearestTargetAndKeepsTheEarlierOfEqualOnes)
{
    struct Row
    {
        const char* name;
        std::vector<glm::vec3> targets;
        int expected; // index of the nearest; -1: none
    };
    const Row rows[] = {
        {"no targets", {}, -1},
        {"one target", {{4, 0, 0}}, 0},
        {"the nearer of two", {{5, 0, 0}, {0, 0, -3}}, 1},
        {"a tie keeps the earlier", {{0, 0, 4}, {4, 0, 0}, {-4, 0, 0}}, 0},
        {"height counts", {{3, 0, 0}, {0, 3, 1}}, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShooterArena scene;
        std::vector<Entity> targets;
        for (const glm::vec3& at : row.targets)
        {
            targets.push_back(scene.Target(at));
        }
        const auto nearest = StopAndShootEnemySystem::Nearest(scene.arena.entities, targets, glm::vec3(0.0f));
        ASSERT_EQ(nearest.has_value(), row.expected >= 0);
        if (nearest)
        {
            EXPECT_EQ(nearest->first, targets[size_t(row.expected)]);
            EXPECT_FLOAT_EQ(nearest->second, glm::length(row.targets[size_t(row.expected)]));
        }
    }
}

// A hit zone below what it guards (a fence's, the hero's) has a local translation: the shooter measures to
// where it stands in the world.
TEST(EnemyShooterTarget, AHitZoneBelowWhatItGuardsCountsWhereItStandsInTheWorld)
{
    ShooterArena scene;
    Engine::EntityManager& entities = scene.arena.entities;
    const Entity fence = scene.arena.HealthHolder(glm::vec3(20.0f, 0.0f, 0.0f));
    entities.Add(fence, Engine::Rotation{});
    entities.Add(fence, Engine::LocalToWorld{});
    const Entity hitZone = entities.Create();
    entities.Add(hitZone, Engine::Translation{glm::vec3(0.0f, 0.0f, 0.5f)});
    entities.Add(hitZone, Engine::Rotation{});
    entities.Add(hitZone, Engine::Parent{fence});
    entities.Add(hitZone, Engine::LocalToWorld{});
    entities.AddBuffer<Engine::Child>(fence).push_back({hitZone});
    entities.Add(hitZone, Enemies::TargetForEnemy{fence});

    scene.Step(2);
    EXPECT_FALSE(scene.Mono().isAttacking) << "the hit zone stands 20 away, not at its local 0.5";

    scene.arena.Place(fence, glm::vec3(4.0f, 0.0f, 0.0f));
    scene.Step(2);
    EXPECT_TRUE(scene.Mono().isAttacking);
    const auto where = StopAndShootEnemySystem::WorldPosition(entities, hitZone);
    ASSERT_TRUE(where.has_value());
    ExpectVecNear(glm::vec3(4.0f, 0.0f, 0.5f), *where);
}

// Whether the shooter attacks a target at `distance` depends on whether it attacked the frame before and,
// for an attacking shooter, on whether the target's damage-taking entity is a saved fence with a fence range.
TEST(EnemyShooterRange, StartsWithinTheTargetingRangeAndKeepsOnWithinTheShootingRange)
{
    struct Row
    {
        const char* name;
        bool wasAttacking;
        float distance;
        bool savedFence;
        float fenceShootRadius;
        bool attacks;
    };
    // Targeting 6, shooting 9, fence 12 (or none).
    const Row rows[] = {
        {"idle, within targeting", false, 5.0f, false, 12.0f, true},
        {"idle, at targeting", false, 6.0f, false, 12.0f, true},
        {"idle, between targeting and shooting", false, 7.5f, false, 12.0f, false},
        {"idle, fence between targeting and shooting", false, 7.5f, true, 12.0f, false},
        {"attacking, between targeting and shooting", true, 7.5f, false, 12.0f, true},
        {"attacking, at shooting", true, 9.0f, false, 12.0f, true},
        {"attacking, beyond shooting", true, 10.0f, false, 12.0f, false},
        {"attacking, fence beyond shooting within fence range", true, 10.0f, true, 12.0f, true},
        {"attacking, fence beyond the fence range", true, 13.0f, true, 12.0f, false},
        {"attacking, fence without a fence range", true, 10.0f, true, 0.0f, false},
        {"attacking, fence with a negative fence range", true, 10.0f, true, -1.0f, false},
        {"attacking, a fence range smaller than shooting", true, 7.5f, true, 7.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShooterEnemyData data = kFlat;
        data.fenceShootRadius = row.fenceShootRadius;
        EXPECT_EQ(row.distance <= StopAndShootEnemySystem::Range(data, row.wasAttacking, row.savedFence), row.attacks);

        // The same in play: the fence's hit zone names the fence, which carries the saved-fence mark.
        ShooterArena scene(data);
        const Entity fence = scene.arena.HealthHolder(glm::vec3(1.0f, 0.0f, 0.0f));
        if (row.savedFence)
        {
            scene.arena.entities.Add(fence, SavedFenceData{3});
        }
        const Entity hitZone = scene.arena.entities.Create();
        scene.arena.entities.Add(hitZone, Engine::Translation{glm::vec3(1.0f, 0.0f, 0.0f)});
        scene.arena.entities.Add(hitZone, Enemies::TargetForEnemy{fence});
        scene.Step();
        ASSERT_TRUE(scene.Mono().isAttacking);
        if (!row.wasAttacking)
        {
            scene.arena.Place(hitZone, glm::vec3(30.0f, 0.0f, 0.0f));
            scene.Step();
            ASSERT_FALSE(scene.Mono().isAttacking);
        }
        scene.arena.Place(hitZone, glm::vec3(0.0f, 0.0f, row.distance));
        scene.Step();
        EXPECT_EQ(scene.Mono().isAttacking, row.attacks);
    }
}

TEST(EnemyShooterRange, AShooterWalksUpToTargetingRangeAndHoldsOnWhileTheTargetStaysWithinShootingRange)
{
    struct Step
    {
        const char* name;
        float distance;
        bool attacking;
    };
    const Step steps[] = {
        {"far away", 12.0f, false},
        {"between the ranges, not yet attacking", 7.5f, false},
        {"within targeting", 5.5f, true},
        {"backs off between the ranges: still attacking", 8.5f, true},
        {"beyond shooting: lets go", 9.5f, false},
        {"between the ranges again: does not start", 7.5f, false},
    };
    ShooterArena scene;
    const Entity target = scene.Target(glm::vec3(12.0f, 0.0f, 0.0f));
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        scene.arena.Place(target, glm::vec3(step.distance, 0.0f, 0.0f));
        scene.Step();
        EXPECT_EQ(scene.Mono().isAttacking, step.attacking);
        EXPECT_EQ(scene.Status().stopWhenAttacking, step.attacking);
        EXPECT_EQ(scene.Status().stopRotate, step.attacking);
    }
}

TEST(EnemyShooterStun, AStunnedShooterNeitherAttacksNorFiresAndItsTurningStaysHeld)
{
    ShooterArena scene;
    scene.Target(glm::vec3(3.0f, 0.0f, 0.0f));
    scene.Step();
    ASSERT_TRUE(scene.Mono().isAttacking);

    scene.Status().stopTimer = true; // the status rules' stun
    scene.arena.RaiseAttackMoment(scene.enemy);
    scene.Step(2);

    EXPECT_FALSE(scene.Mono().isAttacking);
    EXPECT_FALSE(scene.Status().stopWhenAttacking);
    EXPECT_TRUE(scene.Status().stopRotate) << "the stun holds the turning";
    EXPECT_FALSE(scene.Mono().animAttackConsumed) << "the moment waits for the next attack";
    EXPECT_FALSE(scene.Mono().shotFiredR);
    EXPECT_TRUE(scene.Fired().empty());
}

TEST(EnemyShooterShot, AFlatShotFliesLevelAtTheBulletsSpeedFromTheRightShootPoint)
{
    struct Row
    {
        const char* name;
        glm::vec3 shootPoint;
        glm::vec3 target;
        std::optional<glm::vec3> velocity; // nothing: no bullet
    };
    const Row rows[] = {
        {"level", {0.3f, 1.0f, 0.0f}, {2.1f, 1.0f, 2.4f}, glm::vec3(7.2f, 0.0f, 9.6f)},
        {"a target higher up still flies level", {0.3f, 1.0f, 0.0f}, {2.1f, 4.0f, 2.4f}, glm::vec3(7.2f, 0.0f, 9.6f)},
        {"a target straight above the shoot point: nothing", {2.0f, 0.5f, 1.0f}, {2.0f, 3.0f, 1.0f}, std::nullopt},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShooterArena scene;
        scene.Target(row.target);
        scene.Step();
        scene.Mono().shootPointR = row.shootPoint;

        scene.ShootOnce();

        EXPECT_TRUE(scene.Mono().animAttackConsumed) << "the moment is used up either way";
        const std::vector<Entity> fired = scene.Fired();
        ASSERT_EQ(fired.size(), row.velocity ? 1u : 0u);
        if (row.velocity)
        {
            ExpectVecNear(row.shootPoint, scene.arena.entities.Get<Engine::Translation>(fired[0]).Value);
            ExpectVecNear(*row.velocity, scene.arena.entities.Get<Engine::PhysicsVelocity>(fired[0]).Linear, 1e-4f);
            EXPECT_TRUE(scene.Mono().shotFiredR);
        }
    }
}

TEST(EnemyShooterShot, OneShotPerAttackMomentAndAMomentOutOfRangeWaits)
{
    ShooterArena scene;
    const Entity target = scene.Target(glm::vec3(20.0f, 0.0f, 0.0f));
    scene.Step();
    scene.arena.RaiseAttackMoment(scene.enemy);
    scene.Step(3);
    EXPECT_FALSE(scene.Mono().animAttackConsumed) << "out of range the moment is left alone";
    EXPECT_TRUE(scene.Fired().empty());

    scene.arena.Place(target, glm::vec3(4.0f, 0.0f, 0.0f));
    scene.Step(4);
    EXPECT_EQ(scene.Fired().size(), 1u) << "the waiting moment fires once in range, and only once";
    scene.ShootOnce();
    EXPECT_EQ(scene.Fired().size(), 2u);
}

TEST(EnemyShooterShot, ALobTheAngleCannotReachUsesUpTheMomentAndFiresNothing)
{
    ShooterEnemyData lob = kFlat;
    lob.shootAngle = 30.0f;
    ShooterArena scene(lob);
    // A target well above the launch line of 30 degrees: no speed makes the lob fall through it.
    scene.Target(glm::vec3(3.0f, 5.0f, 0.0f));
    scene.Step();
    scene.Mono().shootPointR = glm::vec3(0.0f, 1.0f, 0.0f);
    ASSERT_TRUE(scene.Mono().isAttacking);

    scene.ShootOnce();

    EXPECT_TRUE(scene.Mono().animAttackConsumed);
    EXPECT_FALSE(scene.Mono().shotFiredR);
    EXPECT_TRUE(scene.Fired().empty());
}

// The lob's velocity comes from the shooter's own frame: it is turned by the shooter's rotation, and a
// shooter drawn bigger or smaller fires the same shot.
TEST(EnemyShooterShot, ALobIsTurnedByTheShootersRotationAlone)
{
    const glm::vec3 shootPoint(0.0f, 1.0f, 0.0f);
    const glm::vec3 target(0.0f, 0.0f, 6.0f);
    const auto unturned =
        StopAndShootEnemySystem::ShotVelocity(shootPoint, target, 40.0f, kBulletSpeed, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(unturned.has_value());
    EXPECT_NEAR(unturned->x, 0.0f, 1e-5f);
    EXPECT_GT(unturned->z, 0.0f);
    EXPECT_NEAR(unturned->y / unturned->z, std::tan(glm::radians(40.0f)), 1e-4f);

    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const auto turned = StopAndShootEnemySystem::ShotVelocity(shootPoint, target, 40.0f, kBulletSpeed, quarter);
    ASSERT_TRUE(turned.has_value());
    ExpectVecNear(quarter * *unturned, *turned, 1e-4f);

    // In play the rotation comes from the world matrix, with a scaled model's scale taken out.
    for (const float scale : {1.0f, 2.5f})
    {
        SCOPED_TRACE(scale);
        ShooterEnemyData lob = kFlat;
        lob.shootAngle = 40.0f;
        ShooterArena scene(lob);
        scene.arena.entities.Add(scene.enemy, Engine::Scale{scale});
        scene.arena.entities.Get<Engine::Rotation>(scene.enemy).Value = Facing(target);
        scene.Target(target);
        scene.Step();
        scene.Mono().shootPointR = shootPoint;
        scene.ShootOnce();
        const std::vector<Entity> fired = scene.Fired();
        ASSERT_EQ(fired.size(), 1u);
        ExpectVecNear(*unturned, scene.arena.entities.Get<Engine::PhysicsVelocity>(fired[0]).Linear, 1e-3f);
    }
}

// A lob from a shooter already facing its target falls onto it: the bullet flies as a body under the
// physics' gravity from the shoot point and passes through the target.
TEST(EnemyShooterShot, AReachableLobFromAShooterFacingItsTargetLandsOnIt)
{
    struct Row
    {
        const char* name;
        glm::vec3 target;
        float angle;
    };
    const Row rows[] = {
        {"ahead, on the ground", {0.0f, 0.0f, 8.0f}, 35.0f},
        {"to the side, on the ground", {6.0f, 0.0f, 4.0f}, 45.0f},
        {"a steep lob onto a lower target", {-3.0f, -1.0f, -5.0f}, 60.0f},
    };
    constexpr float kStep = 1.0f / 120.0f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShooterEnemyData lob = kFlat;
        lob.shootAngle = row.angle;
        lob.targetingRadius = 20.0f;
        lob.shootRadius = 20.0f;
        ShooterArena scene(lob, kStep);
        scene.arena.AddPhysics();
        // The template flies as a dynamic body under gravity and meets nothing.
        Engine::EntityManager& entities = scene.arena.entities;
        Engine::PhysicsCollider collider = Engine::PhysicsCollider::Sphere(0.05f);
        collider.isTrigger = true;
        collider.filter.belongsTo = 0;
        collider.filter.collidesWith = 0;
        entities.Add(scene.bullet, Engine::PhysicsMass::CreateDynamic(collider, 1.0f));
        entities.Add(scene.bullet, collider);
        entities.Add(scene.bullet, Engine::PhysicsGravityFactor{1.0f});
        glm::vec3 facing = row.target;
        facing.y = 0.0f;
        entities.Get<Engine::Rotation>(scene.enemy).Value = Facing(facing);
        scene.Target(row.target);
        scene.Step();
        const glm::vec3 shootPoint(0.0f, 1.2f, 0.0f);
        scene.Mono().shootPointR = shootPoint;
        scene.ShootOnce();
        const std::vector<Entity> fired = scene.Fired();
        ASSERT_EQ(fired.size(), 1u);

        // Follow the flight until it comes down to the target's height, and see where it passes.
        float closest = 1e9f;
        for (int frame = 0; frame < 600; ++frame)
        {
            const glm::vec3 at = entities.Get<Engine::Translation>(fired[0]).Value;
            closest = std::min(closest, glm::distance(at, row.target));
            if (at.y < row.target.y - 0.5f)
            {
                break;
            }
            scene.Step();
        }
        EXPECT_LT(closest, 0.25f);
    }
}

// Enemies that stop and shoot are left to their own system: the melee attacks, which run first in the fixed
// step, would use up their attack moments without contact and write their standing rule.
TEST(EnemyShooterShot, TheMeleeAttacksLeaveStopAndShootEnemiesAlone)
{
    ShooterArena scene;
    scene.arena.AddPhysics();
    AddAsRegistered<SharedECS::Systems::EnemyWeaponSystem>(scene.arena.world().FixedStepGroup());
    scene.arena.GiveContactBody(scene.enemy);
    scene.Target(glm::vec3(4.0f, 0.0f, 0.0f));
    scene.Step();
    scene.Mono().shootPointR = glm::vec3(0.0f, 1.0f, 0.0f);

    scene.ShootOnce();

    EXPECT_TRUE(scene.Mono().isAttacking);
    EXPECT_TRUE(scene.Status().stopWhenAttacking);
    EXPECT_EQ(scene.Fired().size(), 1u);
}

// In the game's order, after the status rules and before the turning: an attacking shooter turns to its
// target, not along its chase, and a stunned one does not turn at all.
TEST(EnemyShooterOrder, InTheGamesOrderAnAttackingShooterFacesItsTargetAndAStunnedOneHoldsStill)
{
    EnemyArena arena;
    auto& simulation = arena.world().SimulationGroup();
    AddAsRegistered<SharedECS::Systems::StatusSystem>(simulation);
    AddAsRegistered<StopAndShootEnemySystem>(simulation);
    AddAsRegistered<SharedECS::Systems::RotationSystem>(simulation);
    Engine::EntityManager& entities = arena.entities;
    const Entity bullet = entities.Create<Engine::Prefab, Engine::Translation, Engine::Rotation>();
    entities.Add(bullet, BulletData{kBulletSpeed, Entity::Null, Entity::Null, true});
    ShooterEnemyData data = kFlat;
    data.bullet = bullet;
    const Entity enemy = arena.Enemy(glm::vec3(0.0f));
    entities.Add(enemy, Engine::LocalToWorld{});
    entities.Add(enemy, EffectsData{});
    entities.Add(enemy, ::Tags::StopAndShootTag{});
    entities.Add(enemy, data);
    // Its chase would take it along -z; what it shoots stands along +x.
    entities.Get<AimData>(enemy).aimDirection = glm::vec3(0.0f, 0.0f, -1.0f);
    const Entity target = arena.HealthHolder(glm::vec3(4.0f, 0.0f, 0.0f));
    entities.Add(target, Enemies::TargetForEnemy{target});
    auto forward = [&] { return entities.Get<Engine::Rotation>(enemy).Value * glm::vec3(0.0f, 0.0f, 1.0f); };

    arena.game.StepFrames(60);
    ExpectVecNear(glm::vec3(1.0f, 0.0f, 0.0f), forward(), 1e-3f);
    EXPECT_TRUE(entities.Get<StatusData>(enemy).stopMove) << "the status rules make the attacking shooter stand";

    entities.Get<EffectsData>(enemy).electroTimer = 100.0f;
    entities.Get<AimData>(enemy).aimDirection = glm::vec3(-1.0f, 0.0f, 0.0f);
    arena.Place(target, glm::vec3(0.0f, 0.0f, 4.0f));
    arena.game.StepFrames(30);
    ExpectVecNear(glm::vec3(1.0f, 0.0f, 0.0f), forward(), 1e-3f);
    EXPECT_FALSE(entities.Get<MonoData>(enemy).isAttacking);
}

} // namespace
