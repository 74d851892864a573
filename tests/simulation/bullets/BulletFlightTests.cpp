#include "BulletScene.h"

#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Bullets flying through real bodies: the physics step reports the contacts, the fixed-step filter and the
// late systems act on them.
namespace
{

using namespace BulletTest;

constexpr float kBulletRadius = 0.1f;
constexpr float kBulletSpeed = 10.0f;
// How far a bullet flies in one fixed step.
constexpr float kTravel = kBulletSpeed * kStep;

// Gives a bullet of the scene a small trigger sphere that glides at `velocity`.
void Fly(BulletScene& scene, Entity bullet, glm::vec3 velocity)
{
    Engine::PhysicsCollider collider = Engine::PhysicsCollider::Sphere(kBulletRadius);
    collider.isTrigger = true;
    scene.entities.Add(bullet, Engine::PhysicsMass::CreateDynamic(collider, 0.1f));
    scene.entities.Add(bullet, collider);
    scene.entities.Add(bullet, Engine::PhysicsVelocity{velocity, glm::vec3(0.0f)});
    scene.entities.Add(bullet, Engine::PhysicsGravityFactor{0.0f});
}

// An enemy of the scene with a 1 m box body that floats where it is put.
Entity BoxEnemy(BulletScene& scene, glm::vec3 pos, float mass = 1.0f)
{
    const Entity enemy = scene.Enemy(pos, 100, mass);
    scene.entities.Add(enemy, Engine::PhysicsCollider::Box(glm::vec3(0.5f)));
    scene.entities.Add(enemy, Engine::PhysicsGravityFactor{0.0f});
    return enemy;
}

// The first frame (1-based) after which the target's health is below 100 (0: never), and where the bullet
// was at the end of that frame.
struct HitWatch
{
    Entity target;
    int frame = 0;
    float bulletX = 0.0f;
};

TEST(BulletFlight, PiercesTheFirstEnemyEndsAtTheSecondAndNeverReachesTheThird)
{
    BulletScene scene(true);
    const Entity bullet = scene.DirectBullet(glm::vec3(-2.0f, 0.0f, 0.0f), 2);
    Fly(scene, bullet, glm::vec3(kBulletSpeed, 0.0f, 0.0f));
    std::vector<HitWatch> watches{{BoxEnemy(scene, glm::vec3(0, 0, 0))},
                                  {BoxEnemy(scene, glm::vec3(2, 0, 0))},
                                  {BoxEnemy(scene, glm::vec3(4, 0, 0))}};
    std::vector<size_t> piercedAfter;
    std::vector<size_t> destroyedAfter;
    int goneAfter = 0;

    for (int frame = 1; frame <= 60; ++frame)
    {
        scene.Frame();
        for (HitWatch& watch : watches)
        {
            if (watch.frame == 0 && scene.Health(watch.target) < 100)
            {
                watch.frame = frame;
                watch.bulletX = scene.entities.Get<Engine::Translation>(bullet).Value.x;
            }
        }
        piercedAfter.push_back(scene.Effects(kPierce).size());
        destroyedAfter.push_back(scene.Effects(kDestroy).size());
        if (goneAfter == 0 && !scene.entities.Exists(bullet))
        {
            goneAfter = frame;
        }
    }

    ASSERT_NE(watches[0].frame, 0) << "the first enemy is hit";
    ASSERT_GT(watches[1].frame, watches[0].frame) << "the second enemy is hit later";
    EXPECT_EQ(watches[2].frame, 0) << "the bullet is gone before the third";
    for (const HitWatch& watch : watches)
    {
        EXPECT_EQ(scene.Health(watch.target), watch.frame != 0 ? 90 : 100) << "each target is hit once at most";
    }
    // Each effect appears at the start of the frame after its hit, where the bullet was in the hit frame.
    const size_t first = size_t(watches[0].frame);
    const size_t second = size_t(watches[1].frame);
    EXPECT_EQ(piercedAfter[first - 1], 0u);
    EXPECT_EQ(piercedAfter[first], 1u);
    EXPECT_EQ(destroyedAfter[second - 1], 0u);
    EXPECT_EQ(destroyedAfter[second], 1u);
    EXPECT_EQ(piercedAfter.back(), 1u);
    EXPECT_EQ(destroyedAfter.back(), 1u);
    EXPECT_NEAR(scene.Effects(kPierce).front().x, watches[0].bulletX, 1e-5f);
    EXPECT_NEAR(scene.Effects(kDestroy).front().x, watches[1].bulletX, 1e-5f);
    EXPECT_EQ(goneAfter, watches[1].frame + 1) << "ended in the hit frame, removed at the end of the next";
}

// Two bullets one above the other strike one enemy in the same step: both damages and both pushes count.
TEST(BulletFlight, SeveralBulletsOnOneTargetInOneStepAddUp)
{
    BulletScene scene(true);
    const Entity enemy = BoxEnemy(scene, glm::vec3(0.0f), 2.0f);
    struct Shot
    {
        float height;
        int damage;
        float impulse;
    };
    for (const Shot& shot : {Shot{0.2f, 10, 4.0f}, Shot{-0.2f, 15, 6.0f}})
    {
        const Entity bullet = scene.DirectBullet(glm::vec3(-2.0f, shot.height, 0.0f), 1, shot.damage);
        scene.entities.Add(bullet, BulletImpulse{shot.impulse});
        Fly(scene, bullet, glm::vec3(kBulletSpeed, 0.0f, 0.0f));
    }

    int hitFrame = 0;
    for (int frame = 1; frame <= 30 && hitFrame == 0; ++frame)
    {
        scene.Frame();
        if (scene.Health(enemy) < 100)
        {
            hitFrame = frame;
        }
    }

    ASSERT_NE(hitFrame, 0);
    EXPECT_EQ(scene.Health(enemy), 75) << "both damages land in the same frame";
    EXPECT_EQ(scene.DamageGiven(enemy), 25);
    ExpectVecNear(glm::vec3(5.0f, 0.0f, 0.0f), scene.Velocity(enemy)); // (4 + 6) / mass 2, heights dropped
}

// However the frame's fixed steps fall, an area bullet blows up once at its first contact.
TEST(BulletFlight, AnAreaBulletBlowsUpOnceAtAnyStepsPerFrame)
{
    struct Row
    {
        int stepsPerFrame;
        int stepsBack; // how many steps of travel further back the bullet starts
    };
    std::vector<Row> rows;
    for (int steps : {1, 2, 3})
    {
        for (int back : {0, 1, 2})
        {
            rows.push_back(Row{steps, back});
        }
    }
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.stepsPerFrame) + " steps a frame, starting " + std::to_string(row.stepsBack) +
                     " steps further back");
        BulletScene scene(true);
        const Entity bullet = scene.AreaBullet(glm::vec3(-2.0f - kTravel * float(row.stepsBack), 0.0f, 0.0f), 1.5f, 30);
        Fly(scene, bullet, glm::vec3(kBulletSpeed, 0.0f, 0.0f));
        const Entity struck = BoxEnemy(scene, glm::vec3(0.0f));
        const Entity beside = BoxEnemy(scene, glm::vec3(0.0f, 0.0f, 1.0f));
        const Entity far = BoxEnemy(scene, glm::vec3(0.0f, 0.0f, 5.0f));

        for (int frame = 0; frame < 60 / row.stepsPerFrame; ++frame)
        {
            scene.Frame(kStep * float(row.stepsPerFrame));
        }

        EXPECT_EQ(scene.world.FixedStepGroup().StepsLastFrame(), row.stepsPerFrame);
        EXPECT_EQ(scene.Health(struck), 70);
        EXPECT_EQ(scene.Health(beside), 70);
        EXPECT_EQ(scene.Health(far), 100);
        EXPECT_EQ(scene.Effects(kDestroy).size(), 1u);
        EXPECT_FALSE(scene.entities.Exists(bullet));
    }
}

} // namespace
