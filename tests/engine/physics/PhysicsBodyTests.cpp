/*
 * Drives PhysicsWorld directly, without entities: a test describes bodies with BodyDesc, adds them
 * under ids of its own, steps the world by kStep and compares the poses and velocities read back
 * with values worked out by hand. Changes to a body go through a second AddOrUpdateBody with the
 * same id or through the setters. Every test builds its own world, but the log sink is global, so
 * LogCapture holds it only for the scope whose messages are counted.
 */
#include "PhysicsTestBodies.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Engine;
using namespace PhysicsTest;

// Ids are chosen by the caller. The refusal test looks for the text "body 2", so kBody cannot
// change without it.
constexpr uint64_t kGround = 1;
constexpr uint64_t kBody = 2;

// A step is 0.02 s, so 50 steps make one second.
void StepTimes(PhysicsWorld& world, int steps)
{
    for (int i = 0; i < steps; ++i)
    {
        world.Step(kStep);
    }
}

// Collects the log lines of one level while alive.
class LogCapture
{
public:
    // The level must match exactly: a capture of errors does not pick up warnings, and the other
    // way round. `wanted` is copied into the sink, while `lines` is reached through `this`, so the
    // object must not move.
    explicit LogCapture(LogLevel wanted = LogLevel::Error)
    {
        Log::SetSink(
            [this, wanted](LogLevel level, std::string_view line)
            {
                if (level == wanted)
                {
                    lines.emplace_back(line);
                }
            });
    }
    // Leaves no sink behind instead of the previous one, so captures cannot be nested.
    ~LogCapture() { Log::SetSink(nullptr); }
    std::vector<std::string> lines;
};

TEST(PhysicsBodies, ImpulseOfTenOnMassTwoAddsFiveToTheVelocityAtOnce)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(kBody, Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    // The mass of an existing body is changed in place to 2 kg.
    BodyDesc heavy = Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    // Editing the desc alone does nothing to the world; the second AddOrUpdateBody below carries
    // the new mass over.
    heavy.mass->InverseMass = 0.5f;
    world.AddOrUpdateBody(kBody, heavy);

    ASSERT_TRUE(world.ApplyImpulse(kBody, glm::vec3(10.0f, 0.0f, 0.0f)));
    // 1 + 10 * 0.5 = 6 m/s, read without a step in between, so the impulse must act on the
    // velocity at once.
    EXPECT_EQ(world.GetVelocity(kBody)->Linear, glm::vec3(6.0f, 0.0f, 0.0f));
}

TEST(PhysicsBodies, CreateDynamicGivesTheMassAndInertiaOfASolidShape)
{
    // A solid sphere: I = 2/5 m r^2 = 0.2 for 2 kg and 0.5 m. A box: I_x = m (h_y^2 + h_z^2) / 3 for half
    // extents h (the box keeps a hair of collision margin, hence the tolerance).
    const PhysicsMass sphere = PhysicsMass::CreateDynamic(PhysicsCollider::Sphere(0.5f), 2.0f);
    // The world works with inverses: 1 / 2 kg = 0.5 here and 1 / 0.2 = 5 for the inertia.
    EXPECT_FLOAT_EQ(sphere.InverseMass, 0.5f);
    EXPECT_NEAR(sphere.InverseInertia.x, 5.0f, 1e-4f);
    const PhysicsMass box = PhysicsMass::CreateDynamic(PhysicsCollider::Box(glm::vec3(1.0f, 0.5f, 0.5f)), 3.0f);
    // About x, 3 * (0.25 + 0.25) / 3 = 0.5, inverted to 2. About y, 3 * (1 + 0.25) / 3 = 1.25,
    // inverted to 0.8. The longer x side makes the box harder to turn about y.
    EXPECT_NEAR(box.InverseInertia.x, 1.0f / (3.0f * 0.5f / 3.0f), 0.05f);
    EXPECT_NEAR(box.InverseInertia.y, 1.0f / (3.0f * 1.25f / 3.0f), 0.05f);
    // Mass 0 gives inverse mass 0, which stands for a body that forces cannot move, and not the
    // infinity a plain division would give.
    EXPECT_EQ(PhysicsMass::CreateDynamic(PhysicsCollider::Sphere(0.5f), 0.0f).InverseMass, 0.0f);
}

TEST(PhysicsBodies, GravityFactorScalesTheFall)
{
    struct Row
    {
        const char* name;
        float factor;
        float expectedDrop; // semi-implicit Euler: after n steps of dt, g * dt^2 * n(n+1)/2
    };
    // 9.81 * 0.0004 * 1275 is about 5.003 m. The exact parabola gives 4.905 m for the same second,
    // so the 1 mm tolerance below also pins the integration scheme.
    const float fallOf50Steps = 9.81f * kStep * kStep * 50.0f * 51.0f / 2.0f;
    for (const Row& row : {Row{"factor 0 floats", 0.0f, 0.0f}, Row{"factor 1 falls", 1.0f, fallOf50Steps},
                           Row{"factor 2 falls twice as far", 2.0f, 2.0f * fallOf50Steps},
                           Row{"factor -1 rises", -1.0f, -fallOf50Steps}})
    {
        SCOPED_TRACE(row.name);
        PhysicsWorld world;
        BodyDesc desc = Dynamic(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f, 100.0f, 0.0f));
        desc.gravityFactor.Value = row.factor;
        world.AddOrUpdateBody(kBody, desc);
        StepTimes(world, 50);
        EXPECT_NEAR(100.0f - world.GetTransform(kBody)->position.y, row.expectedDrop, 1e-3f);
    }
}

// Follows one body through three stages: held in place, moved while held, then released by an
// update without the override.
TEST(PhysicsBodies, KinematicOverrideHoldsABodyStillUnderGravity)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(kGround, Ground());
    BodyDesc held = Dynamic(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f, 5.0f, 0.0f));
    held.velocity.Linear = glm::vec3(0.0f, -3.0f, 0.0f);
    held.massOverride = PhysicsMassOverride{true, true};
    world.AddOrUpdateBody(kBody, held);

    StepTimes(world, 100);
    EXPECT_EQ(world.GetTransform(kBody)->position, glm::vec3(0.0f, 5.0f, 0.0f));
    // The -3 m/s of the desc is not kept for later: while the override holds the body, its
    // velocity reads as zero.
    EXPECT_EQ(world.GetVelocity(kBody)->Linear, glm::vec3(0.0f));

    // Placed somewhere else while held, it goes there and stays.
    ASSERT_TRUE(world.SetTransform(kBody, glm::vec3(1.0f, 4.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    StepTimes(world, 10);
    EXPECT_EQ(world.GetTransform(kBody)->position, glm::vec3(1.0f, 4.0f, 0.0f));

    // Released, it falls onto the ground.
    held.position = glm::vec3(1.0f, 4.0f, 0.0f);
    // The desc still has the first position and the downward speed. Both are brought up to date
    // before the release, or the update would send the body back to y = 5 and start it at 3 m/s.
    held.velocity.Linear = glm::vec3(0.0f);
    held.massOverride.reset();
    world.AddOrUpdateBody(kBody, held);
    // 3 s are plenty: falling the 3.5 m down to a centre height of 0.5, the radius, takes about
    // 0.85 s.
    StepTimes(world, 150);
    EXPECT_NEAR(world.GetTransform(kBody)->position.y, 0.5f, 0.02f);
}

TEST(PhysicsBodies, KinematicBodyMovesByItsVelocityAndPushesDynamicOnes)
{
    PhysicsWorld world;
    BodyDesc pusher = Static(PhysicsCollider::Box(glm::vec3(0.5f)), glm::vec3(-2.0f, 0.0f, 0.0f));
    // A mass component with zero inverse mass is what turns the static desc into a kinematic one
    // that follows its velocity.
    pusher.mass = PhysicsMass{0.0f, glm::vec3(0.0f)};
    pusher.velocity.Linear = glm::vec3(1.0f, 0.0f, 0.0f);
    world.AddOrUpdateBody(kBody, pusher);
    world.AddOrUpdateBody(3, Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f), glm::vec3(0.0f)));

    StepTimes(world, 100); // 2 s at 1 m/s
    EXPECT_NEAR(world.GetTransform(kBody)->position.x, 0.0f, 1e-4f);
    // Contact with the ball must not slow the box, since an impulse has no effect on a body with
    // zero inverse mass.
    EXPECT_EQ(world.GetVelocity(kBody)->Linear, glm::vec3(1.0f, 0.0f, 0.0f));
    // The box ends with its front face at x = 0.5, so a ball of radius 0.5 must have its centre
    // near 1 or beyond. The limit of 0.9 leaves room for contact tolerance.
    EXPECT_GT(world.GetTransform(3)->position.x, 0.9f); // pushed ahead of the box
}

// A written pose reaches a dynamic body at once. A kinematic body gets it as a target that the
// next step moves it to, and until then its old pose is read back.
TEST(PhysicsBodies, WrittenTransformsJumpDynamicBodiesAndLeadKinematicOnesThroughTheNextStep)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(kBody, Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f), glm::vec3(0.0f)));
    BodyDesc kinematic = Static(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f, 0.0f, 10.0f));
    kinematic.mass = PhysicsMass{0.0f, glm::vec3(0.0f)};
    world.AddOrUpdateBody(3, kinematic);

    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    world.SetTransform(kBody, glm::vec3(5.0f, 0.0f, 0.0f), turned);
    world.SetTransform(3, glm::vec3(1.0f, 0.0f, 10.0f), turned);
    EXPECT_EQ(world.GetTransform(kBody)->position, glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(world.GetTransform(3)->position, glm::vec3(0.0f, 0.0f, 10.0f)); // not yet

    world.Step(kStep);
    EXPECT_EQ(world.GetTransform(kBody)->position, glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_NEAR(glm::dot(world.GetTransform(kBody)->rotation, turned), 1.0f, 1e-6f);
    EXPECT_NEAR(world.GetTransform(3)->position.x, 1.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(glm::abs(glm::dot(world.GetTransform(3)->rotation, turned)), 1.0f, 1e-5f);
    // The move covered 1 m in one step. If that speed were kept, this second step would take the
    // body to x = 2.
    world.Step(kStep);
    EXPECT_NEAR(world.GetTransform(3)->position.x, 1.0f, 1e-5f); // the target does not carry on as speed
}

// Two worlds start alike, but only one has its own results written back before each step. The box
// lands after about 0.7 s of the 2.4 s, so contacts are covered as well as free flight.
TEST(PhysicsBodies, UpdatingWithTheReadBackStateChangesNothing)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(kGround, Ground());
    BodyDesc box = Dynamic(PhysicsCollider::Box(glm::vec3(0.5f)), glm::vec3(0.0f, 3.0f, 0.0f));
    box.velocity = PhysicsVelocity{glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 2.0f)};
    world.AddOrUpdateBody(kBody, box);
    PhysicsWorld reference;
    reference.AddOrUpdateBody(kGround, Ground());
    reference.AddOrUpdateBody(kBody, box);

    // The binding's round trip: write the desc, step, read the pose and velocity back into the desc.
    for (int step = 0; step < 120; ++step)
    {
        world.AddOrUpdateBody(kBody, box);
        world.Step(kStep);
        reference.Step(kStep);
        box.position = world.GetTransform(kBody)->position;
        box.rotation = world.GetTransform(kBody)->rotation;
        box.velocity = *world.GetVelocity(kBody);
    }
    // Compared exactly, without tolerance: even a tiny disturbance from writing the same state
    // back would let the two worlds drift apart.
    EXPECT_EQ(world.GetTransform(kBody)->position, reference.GetTransform(kBody)->position);
    EXPECT_EQ(world.GetVelocity(kBody)->Angular, reference.GetVelocity(kBody)->Angular);
}

TEST(PhysicsBodies, ColliderCentreOffsetsTheShapeFromTheOrigin)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(kGround, Ground());
    world.AddOrUpdateBody(
        kBody, Dynamic(PhysicsCollider::Sphere(0.5f, glm::vec3(0.0f, 1.0f, 0.0f)), glm::vec3(3.0f, 4.0f, 0.0f)));
    StepTimes(world, 150);
    // The sphere rests on the ground with its centre at 0.5, so the origin sits 1 m lower.
    EXPECT_NEAR(world.GetTransform(kBody)->position.y, -0.5f, 0.02f);
    // The offset must not make the body drift sideways while it falls and settles.
    EXPECT_NEAR(world.GetTransform(kBody)->position.x, 3.0f, 1e-3f);
}

TEST(PhysicsBodies, ANewColliderReplacesTheOldOne)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(kGround, Ground());
    BodyDesc ball = Dynamic(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f, 0.5f, 0.0f));
    world.AddOrUpdateBody(kBody, ball);
    StepTimes(world, 20);

    // At a centre height of 0.5 the new radius of 1.5 reaches 1 m into the ground, so the body has
    // to be pushed up to 1.5 to rest.
    ball = Dynamic(PhysicsCollider::Sphere(1.5f), world.GetTransform(kBody)->position);
    ASSERT_TRUE(world.AddOrUpdateBody(kBody, ball));
    StepTimes(world, 100);
    EXPECT_NEAR(world.GetTransform(kBody)->position.y, 1.5f, 0.02f); // pushed up out of the ground
    // Still two bodies: the update replaced the collider under the same id and added nothing.
    EXPECT_EQ(world.BodyCount(), 2u);
}

// Every row starts from a valid desc and spoils one part of it. The same data is tried as an
// update of an existing body, which must keep its old state, and as a new body, which must not
// appear.
TEST(PhysicsBodies, InvalidDataIsRefusedAndTheBodyKept)
{
    struct Row
    {
        const char* name;
        BodyDesc desc;
    };
    BodyDesc good = Dynamic(PhysicsCollider::Sphere(0.5f), glm::vec3(1.0f, 2.0f, 3.0f));
    std::vector<Row> rows;
    rows.push_back({"zero radius", good});
    rows.back().desc.collider.radius = 0.0f;
    rows.push_back({"position not a number", good});
    rows.back().desc.position.y = std::nanf("");
    rows.push_back({"negative inverse mass", good});
    rows.back().desc.mass->InverseMass = -1.0f;
    rows.push_back({"mesh index out of range", good});
    // With three vertices the highest valid index is 2, so the 3 points past the end.
    rows.back().desc.collider =
        PhysicsCollider::TriangleMesh(std::vector<glm::vec3>(3, glm::vec3(0.0f)), std::vector<uint32_t>{0, 1, 3});
    // A solid hull needs at least four points.
    rows.push_back({"hull of three points", good});
    rows.back().desc.collider = PhysicsCollider::ConvexHull(std::vector<glm::vec3>(3, glm::vec3(1.0f)));

    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PhysicsWorld world;
        world.AddOrUpdateBody(kBody, good);
        // Starts after the valid body is in, so the one line expected below comes from the refused
        // update alone.
        LogCapture errors;
        EXPECT_FALSE(world.AddOrUpdateBody(kBody, row.desc));
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("body 2 refused"), std::string::npos) << errors.lines[0];
        EXPECT_EQ(world.GetTransform(kBody)->position, glm::vec3(1.0f, 2.0f, 3.0f));
        // The unused id 9 shows that a refused desc leaves no half-made body behind.
        EXPECT_FALSE(world.AddOrUpdateBody(9, row.desc));
        EXPECT_FALSE(world.HasBody(9));
    }
}

// A triangle mesh is accepted with a mass but does not fall, so the caller gets success together
// with a warning.
TEST(PhysicsBodies, ADynamicTriangleMeshBecomesKinematicWithOneWarning)
{
    const std::vector<glm::vec3> vertices{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}};
    const std::vector<uint32_t> indices{0, 1, 2};
    BodyDesc desc = Dynamic(PhysicsCollider::TriangleMesh(vertices, indices), glm::vec3(0.0f, 3.0f, 0.0f));
    PhysicsWorld world;
    LogCapture warnings(LogLevel::Warning);
    for (int step = 0; step < 10; ++step)
    {
        ASSERT_TRUE(world.AddOrUpdateBody(kBody, desc)); // the binding passes the same data every step
        world.Step(kStep);
    }
    // Ten updates, one warning: passing unchanged data again must not repeat it, or the binding
    // would fill the log at every step.
    EXPECT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(world.GetTransform(kBody)->position, glm::vec3(0.0f, 3.0f, 0.0f)); // does not fall
}

TEST(PhysicsBodies, UnknownIdsAndStaticVelocitiesAreLogged)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(kGround, Ground());
    LogCapture errors;
    EXPECT_FALSE(world.SetVelocity(kGround, PhysicsVelocity{glm::vec3(1.0f), glm::vec3(0.0f)}));
    EXPECT_FALSE(world.ApplyImpulse(42, glm::vec3(1.0f)));
    EXPECT_FALSE(world.SetTransform(42, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    world.Step(0.0f);
    // One error each for a velocity on a static body, an impulse and a transform for an unknown
    // id, and a step of zero length. The calls below come after the count, so it says nothing
    // about whether they log.
    EXPECT_EQ(errors.lines.size(), 4u);
    EXPECT_FALSE(world.RemoveBody(42));
    EXPECT_FALSE(world.GetTransform(42).has_value());
    // A static body does have a velocity to read, and it is zero, whereas an unknown id gives an
    // empty result.
    EXPECT_EQ(world.GetVelocity(kGround)->Linear, glm::vec3(0.0f));
}

TEST(PhysicsBodies, DampingSlowsByOnePlusDampingTimesStep)
{
    PhysicsWorld world;
    BodyDesc desc = Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f), glm::vec3(3.0f, 0.0f, 0.0f));
    desc.damping.Linear = 5.0f;
    world.AddOrUpdateBody(kBody, desc);
    world.Step(kStep);
    // The speed is divided, not reduced by a share: 3 / (1 + 5 * 0.02) = 2.727 m/s. Multiplying by
    // 1 - 0.1 would give 2.7 and fail.
    EXPECT_NEAR(world.GetVelocity(kBody)->Linear.x, 3.0f / 1.1f, 1e-5f);
}

// Two layers that must never meet: the ball falls through the ground unless both filters allow it.
TEST(PhysicsFilters, LayersAndGroupsDecideWhetherTwoBodiesMeet)
{
    constexpr uint32_t kLayerA = 1u << 0;
    constexpr uint32_t kLayerB = 1u << 1;
    struct Row
    {
        const char* name;
        CollisionFilter ground;
        CollisionFilter ball;
        bool meet;
    };
    // Filters are written as own layers, accepted layers, group. An equal group other than 0
    // decides alone: positive meets, negative does not. Otherwise both sides must accept each
    // other. In "one side only", the ground is on A and accepts B, but the ball accepts only B, so
    // they pass through.
    const Row rows[] = {
        {"defaults meet", {}, {}, true},
        {"each sees the other's layer", {kLayerA, kLayerB, 0}, {kLayerB, kLayerA, 0}, true},
        {"layers kept apart", {kLayerA, kLayerA, 0}, {kLayerB, kLayerB, 0}, false},
        {"one side only is not enough", {kLayerA, kLayerB, 0}, {kLayerB, kLayerB, 0}, false},
        {"shared positive group overrides the layers", {kLayerA, kLayerA, 3}, {kLayerB, kLayerB, 3}, true},
        {"a group on one side only leaves it to the layers", {}, {~0u, ~0u, -3}, true},
        {"shared negative group never meets", {~0u, ~0u, -3}, {~0u, ~0u, -3}, false},
        {"different groups fall back to the layers", {kLayerA, kLayerA, 2}, {kLayerB, kLayerB, 3}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PhysicsWorld world;
        BodyDesc ground = Ground();
        ground.collider.filter = row.ground;
        world.AddOrUpdateBody(kGround, ground);
        BodyDesc ball = Dynamic(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f, 2.0f, 0.0f));
        ball.collider.filter = row.ball;
        world.AddOrUpdateBody(kBody, ball);
        // In 2 s a ball that meets nothing falls almost 20 m from y = 2, far below the -5 checked
        // below, while one that lands rests at its radius.
        StepTimes(world, 100);
        const float y = world.GetTransform(kBody)->position.y;
        if (row.meet)
        {
            EXPECT_NEAR(y, 0.5f, 0.02f);
        }
        else
        {
            EXPECT_LT(y, -5.0f);
        }
        // Asked in both orders, since the answer must not depend on which body comes first, and it
        // has to agree with what the simulation did.
        EXPECT_EQ(CollisionFilter::CanCollide(row.ground, row.ball), row.meet);
        EXPECT_EQ(CollisionFilter::CanCollide(row.ball, row.ground), row.meet);
    }
}

} // namespace
