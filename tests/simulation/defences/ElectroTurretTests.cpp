/*
 * Checks the electro turret from aiming to stun in a small world holding just the two electro
 * systems. The static launch functions are tested first on plain vectors and matrices. After that
 * ElectroScene sets up a turret, a muzzle and two marked templates. The turret system picks an
 * enemy and notes the time of its shot, and the charge appears one frame later. The charge tests
 * place a charge and its trigger events by hand and let the hit system decide whether it bursts. A
 * burst is seen through the charge's lifetime, the enemies' stun timers and a hit effect that also
 * comes one frame late.
 */
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/StatefulEvents.h"
#include "simulation/Components.h"
#include "simulation/ElectroBulletHitSystem.h"
#include "simulation/ElectroComponents.h"
#include "simulation/ElectroTurretSystem.h"
#include "simulation/EnemyComponents.h"
#include "simulation/Tags.h"
#include "simulation/WeaponComponents.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

using namespace SharedECS::Components;
using Engine::Entity;
using SharedECS::Systems::ElectroBulletHitSystem;
using SharedECS::Systems::ElectroTurretSystem;

// An eighth of a second is exact in binary, so sums of frames carry no rounding error. The
// interval test depends on this when it compares shot times for equality: 16 frames are exactly 2
// s.
constexpr float kFrame = 0.125f;

// Marks the copies of the charge and hit-effect templates.
struct ChargeMark
{
};
struct HitEffectMark
{
};

// A bare world with the electro systems in their groups. The turret stands at the origin, its muzzle 1 m up
// looking along +z and tilted up by `muzzleElevation` radians.
class ElectroScene
{
public:
    explicit ElectroScene(float muzzleElevation = 0.0f)
    {
        world.SimulationGroup().Add<ElectroTurretSystem>();
        world.LateSimulationGroup().Add<ElectroBulletHitSystem>();
        EXPECT_EQ(world.Validate(), "");
        // The world has run a while, as in a level: a fresh turret's first interval has passed.
        world.Update(3.0f);

        // Both templates carry Engine::Prefab, which keeps them out of ordinary queries, so
        // Copies() finds the instances made from them and not the templates themselves.
        charge = entities.Create<Engine::Prefab, Engine::Translation, Engine::Rotation>();
        entities.Add(charge, ChargeMark{});
        hitEffect = entities.Create<Engine::Prefab, Engine::Translation>();
        entities.Add(hitEffect, HitEffectMark{});

        // A positive turn about +x would lower +z, so the angle is negated: the muzzle's forward
        // becomes (0, sin e, cos e) for an elevation e.
        const glm::quat tilt = glm::angleAxis(-muzzleElevation, glm::vec3(1.0f, 0.0f, 0.0f));
        // The muzzle is a separate entity with no parent link to the turret, so turning the turret
        // does not change the matrix written here.
        muzzle = Placed(glm::vec3(0.0f, 1.0f, 0.0f), tilt);
        turret = Placed(glm::vec3(0.0f));
        // The values tests rely on are an interval of 2 s, a range of 10 m and a last shot at 0.0.
        // With more than 3 s on the clock the turret is due at the first Frame(), and tests read a
        // last shot still at 0.0 as "has not fired".
        entities.Add(turret, TurretData{2.0f, 10.0f, 0.0, 4.0f, muzzle, Entity::Null});
        entities.Add(turret, Characters::MachineGun::WeaponBullet{charge, 1});
    }

    // Without effects the enemy has no stun timer at all, so Stun() must not be asked about it.
    Entity Enemy(glm::vec3 pos, float stun = 0.0f, bool withEffects = true)
    {
        const Entity enemy = Placed(pos);
        entities.Add(enemy, Enemies::EnemyData{0});
        entities.Add(enemy, HealthData{10, 10});
        if (withEffects)
        {
            entities.Add(enemy, Enemies::Components::EffectsData{stun});
        }
        return enemy;
    }

    // A charge in flight at `pos`, with its stun values and trigger events.
    Entity Charge(glm::vec3 pos, float radius = 2.0f, float stunTime = 3.0f)
    {
        // The lifetime starts well above zero because a burst is recognised by it dropping to zero
        // or less, and a charge that is already spent does not burst.
        const Entity bullet = Placed(pos);
        entities.Add(bullet, ElectroBulletData{hitEffect, radius, stunTime});
        entities.Add(bullet, LifeTimeData{5.0f});
        entities.AddBuffer<Engine::StatefulTriggerEvent>(bullet);
        return bullet;
    }

    // Stands in for the physics step, which this world does not run. The bullet has to come from
    // Charge(), since that is where the event buffer is added.
    void Touch(Entity bullet, Entity other, Engine::EventState state)
    {
        entities.GetBuffer<Engine::StatefulTriggerEvent>(bullet).push_back(
            Engine::StatefulTriggerEvent{0, 0, state, bullet, other});
    }

    std::vector<Entity> Copies(bool charges)
    {
        return charges ? entities.CreateQuery<const ChargeMark>().ToEntityArray()
                       : entities.CreateQuery<const HitEffectMark>().ToEntityArray();
    }
    float Stun(Entity enemy) { return entities.Get<Enemies::Components::EffectsData>(enemy).electroTimer; }
    TurretData& Turret() { return entities.Get<TurretData>(turret); }
    glm::quat Rotation() { return entities.Get<Engine::Rotation>(turret).Value; }
    void Frame() { world.Update(kFrame); }

    Engine::World world;
    // Bound to the world declared just above. Members are initialized in declaration order, so the
    // world has to stay first.
    Engine::EntityManager& entities = world.Entities();
    Entity charge = Entity::Null;
    Entity hitEffect = Entity::Null;
    Entity muzzle = Entity::Null;
    Entity turret = Entity::Null;

private:
    // The matrix is written once from the position and rotation. A test that later moves an entity
    // through its Translation leaves this matrix as it was. The default rotation is the identity,
    // since glm takes w first.
    Entity Placed(glm::vec3 pos, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
    {
        const Entity e = entities.Create<Engine::Translation, Engine::Rotation, Engine::LocalToWorld>();
        entities.Get<Engine::Translation>(e).Value = pos;
        entities.Get<Engine::Rotation>(e).Value = rotation;
        entities.Get<Engine::LocalToWorld>(e).Value = glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(rotation);
        return e;
    }
};

TEST(ElectroLaunch, TheAngleBetweenTheAimAndTheMuzzle)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        const char* name;
        glm::vec3 direction;
        glm::vec3 forward;
        float angle;
    };
    // The angle is the arc cosine of the dot product over the root of the product of squared
    // lengths. For the tiny vectors that root is 1e-4 * 1e-4 = 1e-8, below 2^-23 (about 1.2e-7),
    // so the result is 0 although they stand at right angles.
    const Row rows[] = {
        {"along the muzzle", {0, 0, 1}, {0, 0, 1}, 0.0f},
        {"a muzzle tilted up 30 degrees", {0, 0, 1}, {0, 0.5f, 0.8660254f}, glm::radians(30.0f)},
        {"at right angles", {1, 0, 0}, {0, 0, 1}, glm::radians(90.0f)},
        {"no aim direction (the target right above)", {0, 0, 0}, {0, 0, 1}, 0.0f},
        {"lengths whose product's root is below 2^-23", {1e-4f, 0, 0}, {0, 0, 1e-4f}, 0.0f},
        {"a quotient that is not a number counts as 1", {nan, 0, 0}, {0, 0, 1}, 0.0f},
        {"a quotient rounding past 1 is clamped", {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The arc cosine is very steep near 1: a cosine too small by 6e-8 already gives about
        // 3.5e-4 radians, so the tolerance cannot be much tighter.
        EXPECT_NEAR(ElectroTurretSystem::LaunchAngle(row.direction, row.forward), row.angle, 1e-3f);
    }
}

// The world velocity is the muzzle's matrix times the local solution; a shot needing no finite speed is none.
TEST(ElectroLaunch, TheWorldVelocityTurnsTheLocalSolutionAndDropsWhatIsNotFinite)
{
    const glm::mat4 muzzle = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const std::optional<glm::vec3> flat = ElectroTurretSystem::LaunchVelocity(muzzle, glm::vec3(0, 0, 4), 0.0f);
    ASSERT_TRUE(flat.has_value());
    // Thrown level from 1 m up, a charge falls for sqrt(2 / 9.81) = 0.45 s, and covering 4 m in
    // that time takes about 8.86 m/s.
    EXPECT_NEAR(flat->z, std::sqrt(4.0f * 4.0f * 9.81f / 2.0f), 1e-4f);
    EXPECT_NEAR(flat->x, 0.0f, 1e-6f);

    // A quarter turn about the vertical takes +z to +x. The target moves along with it, so the
    // same speed is expected, now on x.
    const glm::mat4 turned = muzzle * glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const std::optional<glm::vec3> sideways = ElectroTurretSystem::LaunchVelocity(turned, glm::vec3(4, 0, 0), 0.0f);
    ASSERT_TRUE(sideways.has_value());
    EXPECT_NEAR(sideways->x, 8.859f, 1e-3f);
    EXPECT_NEAR(sideways->z, 0.0f, 1e-4f);

    struct Row
    {
        const char* name;
        glm::vec3 target;
        float angle;
    };
    // In the second row the launch line has risen only 4 * tan(0.2) = 0.81 m above the muzzle at
    // the target's distance, while the target is 2 m above it. Gravity bends the path further
    // down, so no speed can reach it.
    const Row none[] = {
        {"level with the muzzle at angle 0: 0 / 0", {0, 1, 4}, 0.0f},
        {"above the launch line", {0, 3, 4}, 0.2f},
    };
    for (const Row& row : none)
    {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(ElectroTurretSystem::LaunchVelocity(muzzle, row.target, row.angle).has_value());
    }
    // Not only NaN: a speed that overflows when narrowed is no shot either.
    const glm::mat4 huge = glm::scale(muzzle, glm::vec3(1e38f));
    // The matrix scales the local speed of about 8.86 by 1e38, which is past the largest float of
    // about 3.4e38.
    EXPECT_FALSE(ElectroTurretSystem::LaunchVelocity(huge, glm::vec3(0, 0, 4), 0.0f).has_value());
}

// Flown under gravity from where it starts, a launch passes through its target: the turret's own shot from a
// level muzzle (angle 0: thrown flat, falling onto the enemy), and a lobbed solution at a non-zero angle.
TEST(ElectroLaunch, AChargeFallsThroughItsTarget)
{
    // Integrates the flight in steps of 0.1 ms and returns the smallest distance to the target.
    // The flight ends 1 m below the target, or after 200000 steps (20 s) so that a shot that stays
    // up still ends the loop.
    auto closestApproach = [](glm::vec3 position, glm::vec3 velocity, glm::vec3 target)
    {
        const float dt = 1e-4f;
        float closest = glm::distance(position, target);
        for (int step = 0; step < 200000 && position.y > target.y - 1.0f; ++step)
        {
            velocity.y -= 9.81f * dt;
            position += velocity * dt;
            closest = std::min(closest, glm::distance(position, target));
        }
        return closest;
    };

    ElectroScene scene;
    const glm::vec3 enemy(0.0f, 0.0f, 5.0f); // straight ahead of the muzzle
    scene.Enemy(enemy);
    scene.Frame();
    const glm::mat4 muzzle = scene.entities.Get<Engine::LocalToWorld>(scene.muzzle).Value;
    const std::optional<glm::vec3> flat = ElectroTurretSystem::LaunchVelocity(muzzle, enemy, 0.0f);
    ASSERT_TRUE(flat.has_value());
    // The flight starts from the matrix's fourth column, the muzzle's position. The limit of 2 cm
    // leaves room for the step size, which is about a millimetre of travel.
    EXPECT_LT(closestApproach(glm::vec3(muzzle[3]), *flat, enemy), 0.02f);
    scene.Frame(); // the charge is created at the start of this frame, at the muzzle
    // Must stop the test on failure, because the next check reads the first copy.
    ASSERT_EQ(scene.Copies(true).size(), 1u);
    EXPECT_NEAR(glm::distance(scene.entities.Get<Engine::Translation>(scene.Copies(true)[0]).Value, glm::vec3(0, 1, 0)),
                0.0f, 1e-5f);

    // Lobbed at 35 degrees toward a target 6 m away and 1 m below, in a frame facing it.
    const float angle = glm::radians(35.0f);
    // The target lies straight along +z, so local and world axes agree and the result can be flown
    // without applying a muzzle matrix.
    const glm::dvec4 local =
        ElectroTurretSystem::GetProjectileLocalVelocity(glm::vec3(0, 1, 0), glm::vec3(0, 0, 6), angle);
    EXPECT_GT(local.y, 0.0);
    EXPECT_NEAR(local.y / local.z, std::tan(angle), 1e-5);
    EXPECT_LT(closestApproach(glm::vec3(0, 1, 0), glm::vec3(local.x, local.y, local.z), glm::vec3(0, 0, 6)), 0.02f);
}

TEST(ElectroTurret, TakesTheNearestUnstunnedEnemyInRange)
{
    struct Enemy
    {
        glm::vec3 pos;
        float stun;
        bool effects;
    };
    struct Row
    {
        const char* name;
        std::vector<Enemy> enemies;
        int target; // index into enemies; -1: no shot
    };
    // Distances are measured from the turret at the origin. The range of 10 is inclusive, and in
    // the tie both enemies are 6 m away, so the one created first must win.
    const Row rows[] = {
        {"none in range", {{{0, 0, 10.5f}, 0, true}}, -1},
        {"exactly at the range", {{{0, 0, 10}, 0, true}}, 0},
        {"the nearer of two", {{{0, 0, 8}, 0, true}, {{0, 0, 5}, 0, true}}, 1},
        {"a tie keeps the earlier", {{{0, 0, 6}, 0, true}, {{6, 0, 0}, 0, true}}, 0},
        {"a stunned one is passed over", {{{0, 0, 4}, 1.0f, true}, {{0, 0, 7}, 0, true}}, 1},
        {"every one in range stunned", {{{0, 0, 4}, 1.0f, true}}, -1},
        {"one without effects can be targeted", {{{0, 0, 4}, 0, false}}, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ElectroScene scene;
        for (const Enemy& enemy : row.enemies)
        {
            scene.Enemy(enemy.pos, enemy.stun, enemy.effects);
        }
        const glm::quat before = scene.Rotation();
        scene.Frame();
        // The last shot time leaves its initial 0.0 in the same frame the turret fires, one frame
        // before a charge can be counted.
        EXPECT_EQ(scene.Turret().lastShootTime != 0.0, row.target >= 0);
        if (row.target < 0)
        {
            EXPECT_EQ(scene.Rotation(), before) << "turned with nothing to aim at";
            continue;
        }
        // Turned toward the target about the vertical axis only.
        const glm::vec3 facing = scene.Rotation() * glm::vec3(0, 0, 1);
        EXPECT_NEAR(facing.y, 0.0f, 1e-5f);
        glm::vec3 toTarget = row.enemies[static_cast<size_t>(row.target)].pos;
        toTarget.y = 0.0f;
        // When the turret already faces its target, the cross product is nearly zero and there is
        // no turning direction to normalize, so the comparison is skipped.
        if (glm::length(glm::cross(facing, toTarget)) > 1e-4f)
        {
            // Compares the two turning axes, so it checks that the turret turns the right way
            // round, not that it has finished turning.
            EXPECT_GT(glm::dot(glm::normalize(glm::cross(glm::vec3(0, 0, 1), facing)),
                               glm::normalize(glm::cross(glm::vec3(0, 0, 1), toTarget))),
                      0.99f);
        }
        // The shot only requests the charge, and the copy exists from the start of the following
        // frame.
        scene.Frame();
        EXPECT_EQ(scene.Copies(true).size(), 1u);
    }
}

TEST(ElectroTurret, FiresAgainOnceItsIntervalHasPassedAndRetriesAShotWithNoArc)
{
    ElectroScene scene;
    const Entity enemy = scene.Enemy(glm::vec3(0.0f, 0.0f, 4.0f));
    scene.Frame();
    const double first = scene.Turret().lastShootTime;
    EXPECT_EQ(first, scene.world.Time().ElapsedTime) << "a fresh turret fires at once";
    // Fifteen frames are 1.875 s, the last moment inside the interval. The frame after the loop
    // makes it exactly 2 s, which must be enough.
    for (int frame = 0; frame < 15; ++frame)
    {
        scene.Frame();
        EXPECT_EQ(scene.Turret().lastShootTime, first) << "fired again within 2 s";
    }
    scene.Frame();
    EXPECT_EQ(scene.Turret().lastShootTime, first + 2.0);

    // Lifted above the muzzle's level line: no arc, no shot, and the clock stays so it tries every frame.
    scene.entities.Get<Engine::Translation>(enemy).Value = glm::vec3(0.0f, 3.0f, 4.0f);
    // Twenty frames are 2.5 s, so the turret is due again before the loop ends. The enemy is 5 m
    // away and still in range, which leaves the missing arc as the reason for no shot.
    for (int frame = 0; frame < 20; ++frame)
    {
        scene.Frame();
    }
    EXPECT_EQ(scene.Turret().lastShootTime, first + 2.0);
    scene.entities.Get<Engine::Translation>(enemy).Value = glm::vec3(0.0f, 0.0f, 4.0f);
    scene.Frame();
    EXPECT_EQ(scene.Turret().lastShootTime, scene.world.Time().ElapsedTime) << "fires the frame an arc exists";
}

TEST(ElectroTurret, ADisabledTurretIsNotSeen)
{
    ElectroScene scene;
    scene.Enemy(glm::vec3(0.0f, 0.0f, 4.0f));
    // Engine::Disabled keeps an entity out of ordinary queries while its components can still be
    // read directly, as the check below does.
    scene.entities.Add(scene.turret, Engine::Disabled{});
    scene.Frame();
    // A charge would appear one frame after its shot, so a single frame could not show that none
    // was fired.
    scene.Frame();
    EXPECT_EQ(scene.entities.Get<TurretData>(scene.turret).lastShootTime, 0.0);
    EXPECT_TRUE(scene.Copies(true).empty());
}

// When a charge bursts, and whom it stuns: every enemy with effects within its radius that is not stunned yet.
TEST(ElectroCharge, BurstsOnTheGroundOrOnEnteringAnEnemyOrAnObstacleAndStunsWithinItsRadius)
{
    struct Row
    {
        const char* name;
        float height;
        int touch; // 0 none, 1 enemy enter, 2 obstacle enter, 3 other body enter, 4 enemy stay
        bool bursts;
    };
    const Row rows[] = {
        {"high and touching nothing flies on", 2.0f, 0, false},
        {"below 0.3 bursts at once", 0.29f, 0, true},
        {"at 0.3 flies on", 0.3f, 0, false},
        {"entering an enemy", 2.0f, 1, true},
        {"entering an obstacle", 2.0f, 2, true},
        {"entering something else flies on", 2.0f, 3, false},
        {"only staying in an enemy flies on", 2.0f, 4, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ElectroScene scene;
        // Keeps the turret from firing charges of its own into the scene.
        scene.entities.Add(scene.turret, Engine::Disabled{});
        const glm::vec3 at(20.0f, row.height, 0.0f);
        const Entity bullet = scene.Charge(at, 2.0f, 3.0f);
        // The enemies stand 1, 2 and 2.01 m from the charge and two share its position, against a
        // radius of 2. All are at the charge's height, so the result does not depend on whether
        // height counts toward the distance.
        const Entity inside = scene.Enemy(at + glm::vec3(1.0f, 0.0f, 0.0f));
        const Entity edge = scene.Enemy(at + glm::vec3(0.0f, 0.0f, 2.0f));
        const Entity outside = scene.Enemy(at + glm::vec3(0.0f, 0.0f, 2.01f));
        const Entity held = scene.Enemy(at, 0.5f);
        const Entity plain = scene.Enemy(at, 0.0f, false);
        // It needs no position near the charge: the contact comes from the event, and the tag is
        // what makes it an obstacle.
        const Entity obstacle = scene.entities.Create<Engine::Translation>();
        scene.entities.Add(obstacle, SharedECS::Tags::ObstacleTag{});
        const Entity other = scene.entities.Create<Engine::Translation>();
        switch (row.touch)
        {
        case 1:
            scene.Touch(bullet, inside, Engine::EventState::Enter);
            break;
        case 2:
            scene.Touch(bullet, obstacle, Engine::EventState::Enter);
            break;
        case 3:
            scene.Touch(bullet, other, Engine::EventState::Enter);
            break;
        case 4:
            scene.Touch(bullet, inside, Engine::EventState::Stay);
            break;
        default:
            break;
        }
        scene.Frame();
        // The spent charge is still there after the frame, so its lifetime can be read to tell
        // whether it burst.
        EXPECT_EQ(scene.entities.Get<LifeTimeData>(bullet).lifeTime <= 0.0f, row.bursts);
        EXPECT_EQ(scene.Stun(inside), row.bursts ? 3.0f : 0.0f);
        EXPECT_EQ(scene.Stun(edge), row.bursts ? 3.0f : 0.0f) << "exactly at the radius";
        EXPECT_EQ(scene.Stun(outside), 0.0f);
        EXPECT_EQ(scene.Stun(held), 0.5f) << "a stun neither stacks nor refreshes";
        // A burst must not give the component to an enemy that lacks it, even one right at its
        // centre.
        EXPECT_FALSE(scene.entities.Has<Enemies::Components::EffectsData>(plain));
        EXPECT_EQ(scene.entities.Get<HealthData>(inside).health, 10) << "a charge deals no damage";
        scene.Frame();
        EXPECT_EQ(scene.Copies(false).size(), row.bursts ? 1u : 0u) << "the hit effect comes the next frame";
    }
}

TEST(ElectroCharge, ASpentChargeNeverBurstsAgain)
{
    ElectroScene scene;
    scene.entities.Add(scene.turret, Engine::Disabled{});
    const Entity bullet = scene.Charge(glm::vec3(20.0f, 0.1f, 0.0f));
    // The charge is below 0.3 and an enemy is 0.1 m away, so it would burst and stun if its
    // lifetime were not already used up.
    scene.entities.Get<LifeTimeData>(bullet).lifeTime = 0.0f;
    const Entity enemy = scene.Enemy(glm::vec3(20.0f, 0.0f, 0.0f));
    scene.Frame();
    // The second frame gives a hit effect time to appear if a burst had asked for one.
    scene.Frame();
    EXPECT_EQ(scene.Stun(enemy), 0.0f);
    EXPECT_TRUE(scene.Copies(false).empty());
}

} // namespace
