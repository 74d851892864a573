/*
 * Tests when a weapon fires, where its bullets start, and how they are aimed and spread.
 * ShootingGame puts the firing system into a started game and builds a target, an owner and a
 * weapon that refer to one another. A test steps one frame to fire, which raises the owner's shot
 * flag and stores the time, and a second frame for the bullets to appear. Bullets are found by the
 * muzzle they started from, so shooters sharing a world need separate places. Spread is checked
 * both directly on SpreadAngle and through bullets fired from a chosen global seed.
 */
#include "WeaponTestSupport.h"

#include "engine/core/Random.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Components.h"
#include "simulation/EnemyTargetComponents.h"
#include "simulation/FireRateShootingSystem.h"
#include "simulation/WeaponComponents.h"

#include "harness/RegisteredSystems.h"
#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{

using Characters::CharacterWeapon;
using Characters::MachineGun::FireAngleData;
using Characters::MachineGun::FireRateData;
using Characters::MachineGun::WeaponBullet;
using Engine::Entity;
using SharedECS::Components::AimData;
using SharedECS::Components::BulletData;
using SharedECS::Components::MonoData;
using SharedECS::Systems::FireRateShootingSystem;

// Carried by the bullet template; the tests expect it as the length of each spawned bullet's
// velocity.
constexpr float kBulletSpeed = 20.0f;
// The expected angles are given to three decimals.
constexpr float kDegreesTolerance = 1e-3f;

// A weapon, its owner (muzzles and target) and the owner's target.
struct Shooter
{
    Entity owner;
    Entity weapon;
    Entity target;
};

// The defaults give a right-hand pistol that fires one bullet without spread straight along +Z and
// may fire again after 0.5 s.
struct ShooterDesc
{
    glm::vec3 shootPoint{0.0f, 1.0f, 0.0f};
    glm::vec3 targetPosition{0.0f, 0.0f, 10.0f};
    // Left empty, the target gets no OverrideBulletTarget, and the shot is then aimed flat.
    std::optional<glm::vec3> aimOffset;
    bool right = true;
    CharacterWeaponType selected = CharacterWeaponType::pistol;
    int bulletAmount = 1;
    float angle = 0.0f;
    float fireRate = 0.5f;
};

struct Bullet
{
    glm::vec3 position;
    glm::vec3 velocity;
};

// Degrees of a direction on the ground plane, positive from +Z towards +X.
float Heading(glm::vec3 velocity)
{
    // x comes first so that +Z is 0 degrees: (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (-1, 0, 0)
    // gives -90. The height plays no part.
    return glm::degrees(std::atan2(velocity.x, velocity.z));
}

// The ready game with the firing system in the default group, and a bullet template of its own.
class ShootingGame
{
public:
    ShootingGame()
    {
        // Sets the time scale to 1 as well; with game time stopped, the loop at the end of this
        // constructor would not finish.
        game.Start();
        AddAsRegistered<FireRateShootingSystem>(game.game.world().SimulationGroup());
        Engine::EntityManager& entities = game.entities();
        bullet = entities.Create();
        // Marks the entity as a template, which keeps it out of the query in BulletsFrom.
        entities.Add<Engine::Prefab>(bullet);
        entities.Add(bullet, BulletData{kBulletSpeed});
        entities.Add(bullet, Engine::Translation{});
        entities.Add(bullet, Engine::Rotation{});
        entities.Add(bullet, Engine::PhysicsVelocity{});
        // Every test's weapons are due from their first frame.
        while (game.Now() < 1.0)
        {
            game.game.StepFrames(1);
        }
    }

    Shooter Add(const ShooterDesc& desc)
    {
        Engine::EntityManager& entities = game.entities();
        Shooter shooter;
        // Built in the order target, owner, weapon, because the owner stores the target's entity
        // and the weapon stores the owner's.
        shooter.target = entities.Create();
        entities.Add(shooter.target, Engine::Translation{desc.targetPosition});
        if (desc.aimOffset)
        {
            entities.Add(shooter.target, Enemies::Components::OverrideBulletTarget{*desc.aimOffset});
        }
        shooter.owner = entities.Create();
        entities.Add(shooter.owner, AimData{shooter.target, glm::vec3(0.0f), 10.0f, 20.0f});
        // The muzzle is set for the chosen hand alone; the other hand keeps its default.
        MonoData mono;
        (desc.right ? mono.shootPointR : mono.shootPointL) = desc.shootPoint;
        entities.Add(shooter.owner, mono);
        shooter.weapon = entities.Create();
        entities.Add(shooter.weapon, CharacterWeapon{desc.right, desc.selected, shooter.owner});
        // A last shot at time 0 with the default interval of 0.5 is due from 0.5 s on, which the
        // constructor has already let pass.
        entities.Add(shooter.weapon, FireRateData{0.0, desc.fireRate});
        entities.Add(shooter.weapon, FireAngleData{desc.angle});
        entities.Add(shooter.weapon, WeaponBullet{bullet, desc.bulletAmount});
        return shooter;
    }

    MonoData& Mail(const Shooter& shooter) { return game.entities().Get<MonoData>(shooter.owner); }
    // Stays 0.0 until the weapon first fires, so the tests use 0.0 to mean that no shot was taken.
    double LastShot(const Shooter& shooter) { return game.entities().Get<FireRateData>(shooter.weapon).lastShootTime; }

    // The spawned bullets (not the template) that started at `from`, in spawn order.
    std::vector<Bullet> BulletsFrom(glm::vec3 from)
    {
        std::vector<Bullet> found;
        Engine::EntityQuery& bullets = game.entities().CreateQuery(
            Engine::QueryDesc().All<const BulletData, const Engine::Translation, const Engine::PhysicsVelocity>());
        bullets.ForEach(
            [&](const Engine::Translation& translation, const Engine::PhysicsVelocity& velocity)
            {
                // Relies on bullets staying where they were spawned: a system that moved them in
                // this world would make the counts fall short.
                if (glm::distance(translation.Value, from) < 1e-5f)
                {
                    found.push_back({translation.Value, velocity.Linear});
                }
            });
        return found;
    }

    WeaponGame game;
    Entity bullet = Entity::Null;
};

// A global seed whose first draw in [1, 1000) is `wanted`, so a test knows the seed of the next update.
uint32_t GlobalSeedDrawing(int32_t wanted)
{
    // Tries seeds on a generator of its own, leaving the global one alone. The loop has no other
    // exit, so `wanted` must lie in the range that can be drawn.
    for (uint32_t seed = 1;; ++seed)
    {
        Engine::Random probe(seed);
        // The upper bound of NextInt is exclusive, hence the + 1 to include the last seed.
        if (probe.NextInt(FireRateShootingSystem::kFirstSeed, FireRateShootingSystem::kLastSeed + 1) == wanted)
        {
            return seed;
        }
    }
}

TEST(FireRateShootingSpread, FollowsTheIndexSeededGenerator)
{
    struct Row
    {
        const char* name;
        uint32_t seed;
        int32_t index;
        float angle;
        float expected;
    };
    // Seed and index are added before the generator is seeded, so seed 1 with index 1 and seed 2
    // with index 0 give the same -12.640. The angle scales the draw: halving it from 30 to 15
    // halves the result to -6.320, and 0 leaves no spread.
    const Row rows[] = {
        {"seed 1, first bullet", 1, 0, 30.0f, 1.152f},
        {"seed 1, second bullet", 1, 1, 30.0f, -12.640f},
        {"seed 1, third bullet", 1, 2, 30.0f, -8.543f},
        {"the index adds to the seed", 2, 0, 30.0f, -12.640f},
        {"a narrower spread scales the draw", 1, 1, 15.0f, -6.320f},
        {"no spread", 1, 1, 0.0f, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(FireRateShootingSystem::SpreadAngle(row.seed, row.index, row.angle), row.expected,
                    kDegreesTolerance);
    }
}

TEST(FireRateShootingCadence, FiresEveryIntervalFromItsOwnFrameAndOnlyAtALiveTarget)
{
    ShootingGame shooting;
    WeaponGame& game = shooting.game;
    const Shooter shooter = shooting.Add({});
    Engine::EntityManager& entities = game.entities();
    // Without a target the weapon is due but has nothing to shoot at, so the clock can run on to
    // 9.75 with no shot taken.
    entities.Get<AimData>(shooter.owner).target = Entity::Null;
    while (game.Now() < 9.75)
    {
        game.game.StepFrames(1);
    }
    // Exact comparison works because quarter seconds add up without rounding.
    ASSERT_EQ(game.Now(), 9.75);
    ASSERT_EQ(shooting.LastShot(shooter), 0.0) << "due for seconds, but never had a target";

    enum class Target
    {
        Live,
        None,
        Destroyed,
    };
    struct Frame
    {
        const char* name;
        float seconds;
        Target target;
        bool fires;
        double lastShot;
    };
    // The interval is 0.5 s, counted from the frame that last fired. Due at 11.0, the weapon fires
    // in the late frame at 11.25, so it is next due at 11.75; counted from 11.0 it would fire at
    // 11.5. Frames without a live target leave the stored time alone, so the weapon stays due and
    // fires at 12.75.
    const Frame frames[] = {
        {"10.0: the first target is shot at once", 0.25f, Target::Live, true, 10.0},
        {"10.25: inside the interval", 0.25f, Target::Live, false, 10.0},
        {"10.5: the first frame at or after the interval", 0.25f, Target::Live, true, 10.5},
        {"11.25: a late frame fires", 0.75f, Target::Live, true, 11.25},
        {"11.5: the late quarter is not made up", 0.25f, Target::Live, false, 11.25},
        {"11.75", 0.25f, Target::Live, true, 11.75},
        {"12.25: due, but no target", 0.5f, Target::None, false, 11.75},
        {"12.5: due, but the target is gone", 0.25f, Target::Destroyed, false, 11.75},
        {"12.75: a target again is shot at once", 0.25f, Target::Live, true, 12.75},
    };
    int volleys = 0;
    for (const Frame& frame : frames)
    {
        SCOPED_TRACE(frame.name);
        Entity target = shooter.target;
        if (frame.target == Target::None)
        {
            target = Entity::Null;
        }
        else if (frame.target == Target::Destroyed)
        {
            // Creating an entity and destroying it at once leaves a handle that is not null but no
            // longer names a living entity, a case a plain null check would let through.
            target = entities.Create<Engine::Translation>();
            entities.Destroy(target);
        }
        entities.Get<AimData>(shooter.owner).target = target;
        // Nothing in this test takes the shot mail, so a flag from an earlier frame would
        // otherwise still be set.
        shooting.Mail(shooter).shotFiredR = false;

        game.game.StepFrame(frame.seconds);
        EXPECT_EQ(shooting.Mail(shooter).shotFiredR, frame.fires);
        EXPECT_EQ(shooting.LastShot(shooter), frame.lastShot);
        volleys += frame.fires ? 1 : 0;
    }
    // Taking the target away keeps the extra frame from adding a volley to the count.
    entities.Get<AimData>(shooter.owner).target = Entity::Null;
    game.game.StepFrames(1); // the last volley's bullet appears
    // Five frames of the table fire, one bullet each, so five bullets are expected at the muzzle.
    EXPECT_EQ(static_cast<int>(shooting.BulletsFrom(glm::vec3(0.0f, 1.0f, 0.0f)).size()), volleys);
}

TEST(FireRateShootingVolley, SpawnsItsBulletsAtItsHandsMuzzleAndRaisesThatHandsShotFlag)
{
    ShootingGame shooting;
    WeaponGame& game = shooting.game;
    struct Row
    {
        const char* name;
        bool right;
        CharacterWeaponType selected;
        int bulletAmount;
        int bullets;
        bool fires;
    };
    // A shot and its bullets are separate things: an amount of 0 still raises the flag and stores
    // the time, while an empty hand does neither, even with an amount of 1.
    const Row rows[] = {
        {"right hand, one bullet", true, CharacterWeaponType::pistol, 1, 1, true},
        {"left hand, two bullets", false, CharacterWeaponType::ak, 2, 2, true},
        {"no bullets still shoots and uses the time", true, CharacterWeaponType::pistol, 0, 0, true},
        {"an empty hand never fires", true, CharacterWeaponType::none, 1, 0, false},
    };
    float x = 0.0f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Shooters of earlier rows stay in the world with live targets and may fire again, so a
        // shared muzzle would mix their bullets into this row's count.
        x += 50.0f; // every row shoots from its own place
        ShooterDesc desc;
        desc.shootPoint = glm::vec3(x, 1.0f, 0.0f);
        desc.targetPosition = glm::vec3(x, 0.0f, 10.0f);
        desc.right = row.right;
        desc.selected = row.selected;
        desc.bulletAmount = row.bulletAmount;
        const Shooter shooter = shooting.Add(desc);

        game.game.StepFrames(1);
        const double fired = game.Now();
        EXPECT_EQ(shooting.Mail(shooter).shotFiredR, row.fires && row.right);
        EXPECT_EQ(shooting.Mail(shooter).shotFiredL, row.fires && !row.right);
        EXPECT_EQ(shooting.LastShot(shooter), row.fires ? fired : 0.0);
        EXPECT_TRUE(shooting.BulletsFrom(desc.shootPoint).empty()) << "bullets appear at the start of the next frame";

        // The weapon fired 0.25 s ago and its interval is 0.5 s, so this frame brings out the
        // bullets without a second volley.
        game.game.StepFrames(1);
        const std::vector<Bullet> bullets = shooting.BulletsFrom(desc.shootPoint);
        ASSERT_EQ(static_cast<int>(bullets.size()), row.bullets);
        for (const Bullet& bullet : bullets)
        {
            // The target lies 1 below the muzzle, yet the velocity has no downward part, because
            // aiming without an offset drops the height difference.
            ExpectVecNear(glm::vec3(0.0f, 0.0f, kBulletSpeed), bullet.velocity);
        }
    }
}

TEST(FireRateShootingAim, FlatAtTheTargetUnlessItCarriesAnAimOffsetAndNeverWithoutADirection)
{
    ShootingGame shooting;
    WeaponGame& game = shooting.game;
    struct Row
    {
        const char* name;
        glm::vec3 shootPoint;
        glm::vec3 target;
        std::optional<glm::vec3> offset;
        std::optional<glm::vec3> direction; // none: the weapon holds its fire
    };
    // Without an offset the direction is target minus muzzle with its height set to 0. With one it
    // runs from the muzzle to target plus offset, height included: (3, 0, 3) + (0, 1, 1) - (0, 1,
    // 0) = (3, 0, 4), which normalizes to (0.6, 0, 0.8). Where the result has no length there is
    // nothing to normalize, so no shot is expected.
    const Row rows[] = {
        {"the height difference is dropped", {0, 1, 0}, {0, 3, 10}, std::nullopt, glm::vec3(0, 0, 1)},
        {"an offset is aimed at, height kept",
         {0, 1, 0},
         {0, 0, 10},
         glm::vec3(0, 1.5f, 0),
         glm::normalize(glm::vec3(0, 0.5f, 10))},
        {"an offset moves the aim point sideways too",
         {0, 1, 0},
         {3, 0, 3},
         glm::vec3(0, 1, 1),
         glm::vec3(0.6f, 0, 0.8f)},
        {"an offset target straight above is shot upwards",
         {0, 1, 0},
         {0, 0, 0},
         glm::vec3(0, 3, 0),
         glm::vec3(0, 1, 0)},
        {"a target straight above gives no direction", {0, 1, 0}, {0, 6, 0}, std::nullopt, std::nullopt},
        {"a target on the muzzle gives no direction", {0, 1, 0}, {0, 1, 0}, std::nullopt, std::nullopt},
        {"an offset onto the muzzle gives no direction", {0, 1, 0}, {0, 0, 0}, glm::vec3(0, 1, 0), std::nullopt},
    };
    float x = 0.0f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        x += 50.0f;
        const glm::vec3 place(x, 0.0f, 0.0f);
        ShooterDesc desc;
        // Muzzle and target move by the same amount, so the expected directions hold at each
        // place.
        desc.shootPoint = row.shootPoint + place;
        desc.targetPosition = row.target + place;
        desc.aimOffset = row.offset;
        const Shooter shooter = shooting.Add(desc);

        // The first frame fires and the second shows the bullet; it falls inside the interval, so
        // a single bullet is expected.
        game.game.StepFrames(2);
        const std::vector<Bullet> bullets = shooting.BulletsFrom(desc.shootPoint);
        // An expected refusal must leave no trace: no bullet, no flag and no used-up interval. It
        // also has to skip the rest of the loop, which dereferences the direction.
        if (!row.direction)
        {
            EXPECT_TRUE(bullets.empty());
            EXPECT_FALSE(shooting.Mail(shooter).shotFiredR);
            EXPECT_EQ(shooting.LastShot(shooter), 0.0) << "no shot, so the fire time is kept";
            continue;
        }
        ASSERT_EQ(bullets.size(), 1u);
        ExpectVecNear(*row.direction * kBulletSpeed, bullets[0].velocity, 1e-4f);
    }
}

TEST(FireRateShootingSpread, WeaponsFiringInOneUpdateFanOutAlikeFromTheUpdatesSeed)
{
    ShootingGame shooting;
    WeaponGame& game = shooting.game;
    ShooterDesc first;
    first.bulletAmount = 3;
    first.angle = 30.0f;
    // Copies the bullet count and spread of the first, so the two weapons differ only in place and
    // hand.
    ShooterDesc second = first;
    second.shootPoint = glm::vec3(5.0f, 1.0f, 0.0f);
    second.targetPosition = glm::vec3(5.0f, 0.0f, 10.0f);
    second.right = false;
    shooting.Add(first);
    shooting.Add(second);

    // Seeded right before the step, because the helper matches the first draw after seeding;
    // another draw from the global generator in between would give the update a different seed.
    Engine::GlobalRandom::Seed(GlobalSeedDrawing(1));
    game.game.StepFrames(2);

    // The results of SpreadAngle for seed 1 and indices 0, 1 and 2 at 30 degrees. Both weapons are
    // held to them, so neither the weapon's turn in the update nor its hand may affect the spread.
    const float expected[] = {1.152f, -12.640f, -8.543f};
    for (const ShooterDesc* desc : {&first, &second})
    {
        SCOPED_TRACE(desc->right ? "first weapon" : "second weapon");
        const std::vector<Bullet> bullets = shooting.BulletsFrom(desc->shootPoint);
        ASSERT_EQ(bullets.size(), 3u);
        for (size_t i = 0; i < bullets.size(); ++i)
        {
            // Needs the bullets in spawn order, since a bullet's index decides its angle. The
            // unspread aim is along +Z, so the heading is the spread itself.
            EXPECT_NEAR(Heading(bullets[i].velocity), expected[i], kDegreesTolerance) << "bullet " << i;
            EXPECT_NEAR(glm::length(bullets[i].velocity), kBulletSpeed, 1e-4f) << "bullet " << i;
            // Spread turns the shot about the vertical axis, so a flat shot stays flat and keeps
            // its speed.
            EXPECT_EQ(bullets[i].velocity.y, 0.0f) << "bullet " << i;
        }
    }
}

} // namespace
