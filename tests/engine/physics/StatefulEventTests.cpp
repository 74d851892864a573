#include "EventTimeline.h"
#include "PhysicsTestBodies.h"

#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Engine;
using namespace PhysicsTest;

// Reads one body's event list of a step into its timeline of what it heard about another body.
class Timeline : public EventTimeline
{
public:
    void Record(int step, std::span<const StatefulTriggerEvent> events, uint64_t self, uint64_t other)
    {
        for (const StatefulTriggerEvent& e : events)
        {
            EXPECT_EQ(e.bodyA, self) << "step " << step;
            if (e.bodyB == other)
            {
                Add(step, e.State);
            }
        }
    }

    void Record(int step, std::span<const StatefulCollisionEvent> events, uint64_t self, uint64_t other)
    {
        for (const StatefulCollisionEvent& e : events)
        {
            EXPECT_EQ(e.bodyA, self) << "step " << step;
            if (e.bodyB == other)
            {
                Add(step, e.State);
            }
        }
    }
};

constexpr uint64_t kTrigger = 7;
constexpr uint64_t kMover = 3;

// A sphere of radius 0.5 starting at x = -3 crosses a 2 m trigger cube at the origin at 2 m/s, 0.04 m a
// step. Contacts are read where the bodies stood at the start of a step, so the overlap (|x| < 1.5)
// begins at the start of step 39 (x = -1.48) and is over at the start of step 114 (x = 1.52).
TEST(StatefulTriggerEvents, BodyCrossingATriggerEntersOnceStaysAndExitsOnce)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(kTrigger, TriggerBox(glm::vec3(1.0f), glm::vec3(0.0f)));
    BodyDesc mover = Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(-3.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 0.0f));
    mover.raiseTriggerEvents = true;
    mover.raiseCollisionEvents = true; // a trigger contact is never a collision
    world.AddOrUpdateBody(kMover, mover);

    Timeline moverHeard;
    Timeline triggerHeard;
    for (int step = 1; step <= 150; ++step)
    {
        world.Step(kStep);
        moverHeard.Record(step, world.GetTriggerEvents(kMover), kMover, kTrigger);
        triggerHeard.Record(step, world.GetTriggerEvents(kTrigger), kTrigger, kMover);
        ASSERT_TRUE(world.GetCollisionEvents(kMover).empty()) << "step " << step;
    }

    EXPECT_EQ(moverHeard.Text(), "Enter@39 Stay@40-113 Exit@114");
    EXPECT_EQ(triggerHeard.Text(), "Enter@39 Stay@40-113 Exit@114");
    EXPECT_FLOAT_EQ(world.GetVelocity(kMover)->Linear.x, 2.0f); // passed through, never pushed
}

TEST(StatefulTriggerEvents, RemovingEitherPartyInsideGivesTheOtherOneExit)
{
    struct Row
    {
        const char* name;
        uint64_t removed;
        uint64_t remaining;
    };
    for (const Row& row :
         {Row{"the body leaves the world", kMover, kTrigger}, Row{"the trigger leaves the world", kTrigger, kMover}})
    {
        SCOPED_TRACE(row.name);
        PhysicsWorld world;
        world.AddOrUpdateBody(kTrigger, TriggerBox(glm::vec3(1.0f), glm::vec3(0.0f)));
        BodyDesc resting = Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f), glm::vec3(0.0f));
        resting.raiseTriggerEvents = true;
        world.AddOrUpdateBody(kMover, resting);

        Timeline heard;
        for (int step = 1; step <= 6; ++step)
        {
            if (step == 4)
            {
                ASSERT_TRUE(world.RemoveBody(row.removed));
                EXPECT_TRUE(world.GetTriggerEvents(row.removed).empty());
            }
            world.Step(kStep);
            heard.Record(step, world.GetTriggerEvents(row.remaining), row.remaining, row.removed);
        }
        EXPECT_EQ(heard.Text(), "Enter@1 Stay@2-3 Exit@4");
    }
}

TEST(StatefulTriggerEvents, EventsAreSortedByTheOtherBodyAndOnlyKeptForBodiesThatAsked)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(kTrigger, TriggerBox(glm::vec3(3.0f), glm::vec3(0.0f)));
    // Added in an order unrelated to their ids; body 20 does not ask for events.
    for (const uint64_t id : {30u, 10u, 20u, 40u})
    {
        BodyDesc inside =
            Glider(PhysicsCollider::Sphere(0.4f), glm::vec3(float(id) / 20.0f - 1.0f, 0.0f, 0.0f), glm::vec3(0.0f));
        inside.raiseTriggerEvents = id != 20;
        world.AddOrUpdateBody(id, inside);
    }
    world.Step(kStep);

    std::vector<uint64_t> others;
    for (const StatefulTriggerEvent& e : world.GetTriggerEvents(kTrigger))
    {
        EXPECT_EQ(e.State, EventState::Enter);
        EXPECT_EQ(e.Other(kTrigger), e.bodyB);
        others.push_back(e.bodyB);
    }
    EXPECT_EQ(others, (std::vector<uint64_t>{10, 20, 30, 40}));
    ASSERT_EQ(world.GetTriggerEvents(10).size(), 1u);
    EXPECT_EQ(world.GetTriggerEvents(10)[0].bodyB, kTrigger);
    EXPECT_TRUE(world.GetTriggerEvents(20).empty());

    // Turning the flag off drops the body's list at once; the trigger keeps hearing about it.
    BodyDesc quiet = Glider(PhysicsCollider::Sphere(0.4f), glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(0.0f));
    world.AddOrUpdateBody(30, quiet);
    EXPECT_TRUE(world.GetTriggerEvents(30).empty());
    world.Step(kStep);
    EXPECT_TRUE(world.GetTriggerEvents(30).empty());
    EXPECT_EQ(world.GetTriggerEvents(kTrigger).size(), 4u);
}

TEST(StatefulTriggerEvents, TwoTriggersNeverReportEachOther)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(1, TriggerBox(glm::vec3(1.0f), glm::vec3(0.0f)));
    BodyDesc movingTrigger = TriggerBox(glm::vec3(0.5f), glm::vec3(0.5f, 0.0f, 0.0f));
    movingTrigger.mass = PhysicsMass{1.0f, glm::vec3(1.0f)};
    movingTrigger.gravityFactor.Value = 0.0f;
    world.AddOrUpdateBody(2, movingTrigger);
    world.Step(kStep);
    EXPECT_TRUE(world.GetTriggerEvents(1).empty());
    EXPECT_TRUE(world.GetTriggerEvents(2).empty());
}

// Which kinds of bodies hear of each other. Bullets may be kinematic triggers that must see obstacles;
// pairs where nothing moves or nothing would be reported are never even tested.
TEST(StatefulTriggerEvents, EveryPairWithATriggerAndSomethingThatMovesReports)
{
    enum class Kind
    {
        Static,
        Kinematic,
        Dynamic
    };
    struct Row
    {
        const char* name;
        Kind trigger;
        Kind other;
        bool reports;
    };
    const Row rows[] = {
        {"static trigger, dynamic body", Kind::Static, Kind::Dynamic, true},
        {"static trigger, kinematic body", Kind::Static, Kind::Kinematic, true},
        {"kinematic trigger, static body", Kind::Kinematic, Kind::Static, true},
        {"dynamic trigger, static body", Kind::Dynamic, Kind::Static, true},
        {"kinematic trigger, kinematic body", Kind::Kinematic, Kind::Kinematic, true},
        {"static trigger, static body", Kind::Static, Kind::Static, false},
    };
    const auto describe = [](PhysicsCollider collider, Kind kind)
    {
        BodyDesc desc = Static(std::move(collider), glm::vec3(0.0f));
        if (kind != Kind::Static)
        {
            desc.mass = PhysicsMass{kind == Kind::Dynamic ? 1.0f : 0.0f, glm::vec3(1.0f)};
            desc.gravityFactor.Value = 0.0f;
        }
        desc.raiseTriggerEvents = true;
        return desc;
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PhysicsWorld world;
        PhysicsCollider zone = PhysicsCollider::Box(glm::vec3(1.0f));
        zone.isTrigger = true;
        world.AddOrUpdateBody(kTrigger, describe(zone, row.trigger));
        world.AddOrUpdateBody(kMover, describe(PhysicsCollider::Sphere(0.5f), row.other));
        world.Step(kStep);
        EXPECT_EQ(world.GetTriggerEvents(kTrigger).size(), row.reports ? 1u : 0u);
        EXPECT_EQ(world.GetTriggerEvents(kMover).size(), row.reports ? 1u : 0u);
    }
}

// A trigger overlaps a body only where their shapes really do, whatever the shapes: each pair is placed
// along x just apart and just into each other. The shapes' margins (a sphere and a capsule are all margin
// around a point and a segment, a box keeps its margin inside, a thin box a thinner one) must not move the
// boundary, except that a box's edges are rounded by its margin (0.04 m), as for every contact; a
// triangle-mesh trigger takes the general contact path and draws the same boundary.
TEST(StatefulTriggerEvents, ATriggerOverlapsExactlyWhereTheShapesDo)
{
    const glm::vec3 quad[] = {{-2.0f, -2.0f, 0.0f}, {-2.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {2.0f, -2.0f, 0.0f}};
    const uint32_t quadTriangles[] = {0, 1, 2, 0, 2, 3};
    struct Row
    {
        const char* name;
        PhysicsCollider trigger;
        glm::quat triggerRotation;
        PhysicsCollider body;
        float touchingAt; // the distance along x at which the two shapes touch
    };
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const Row rows[] = {
        {"box and sphere", PhysicsCollider::Box(glm::vec3(1.0f)), none, PhysicsCollider::Sphere(0.5f), 1.5f},
        {"sphere and sphere", PhysicsCollider::Sphere(1.0f), none, PhysicsCollider::Sphere(0.3f), 1.3f},
        {"box and upright capsule", PhysicsCollider::Box(glm::vec3(1.3f, 0.6f, 0.3f)), none,
         PhysicsCollider::Capsule(0.4f, 2.0f), 1.7f},
        {"capsule and sphere", PhysicsCollider::Capsule(0.5f, 3.0f), none, PhysicsCollider::Sphere(0.11f), 0.61f},
        {"turned box and sphere, at the box's round edge", PhysicsCollider::Box(glm::vec3(1.0f, 1.0f, 1.0f)), turned,
         PhysicsCollider::Sphere(0.5f), 0.96f * std::sqrt(2.0f) + 0.04f + 0.5f},
        {"thin box and box", PhysicsCollider::Box(glm::vec3(0.01f, 1.0f, 1.0f)), none,
         PhysicsCollider::Box(glm::vec3(0.5f)), 0.51f},
        {"triangle mesh and sphere", PhysicsCollider::TriangleMesh(quad, quadTriangles),
         glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)), PhysicsCollider::Sphere(0.5f), 0.5f},
    };
    for (const Row& row : rows)
    {
        for (const float offset : {0.01f, -0.01f})
        {
            SCOPED_TRACE(std::string(row.name) + (offset > 0.0f ? ", just apart" : ", just into each other"));
            PhysicsWorld world;
            PhysicsCollider trigger = row.trigger;
            trigger.isTrigger = true;
            BodyDesc zone = Static(trigger, glm::vec3(0.0f));
            zone.rotation = row.triggerRotation;
            zone.raiseTriggerEvents = true;
            world.AddOrUpdateBody(kTrigger, zone);
            BodyDesc body = Glider(row.body, glm::vec3(row.touchingAt + offset, 0.0f, 0.0f), glm::vec3(0.0f));
            body.raiseTriggerEvents = true;
            world.AddOrUpdateBody(kMover, body);
            world.Step(kStep);
            EXPECT_EQ(world.GetTriggerEvents(kTrigger).size(), offset > 0.0f ? 0u : 1u);
            EXPECT_EQ(world.GetTriggerEvents(kMover).size(), offset > 0.0f ? 0u : 1u);
        }
    }
}

// Two spheres are driven at each other (as the game sets velocities every frame), meet, are held
// together, and are then sent apart.
TEST(StatefulCollisionEvents, TwoDynamicBodiesEnterStayAndExitWithNormalsPointingAtEachOther)
{
    constexpr uint64_t kLeft = 1;
    constexpr uint64_t kRight = 2;
    PhysicsWorld world;
    BodyDesc left = Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(-1.01f, 0.0f, 0.0f), glm::vec3(0.0f));
    BodyDesc right = Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(1.01f, 0.0f, 0.0f), glm::vec3(0.0f));
    left.raiseCollisionEvents = true;
    right.raiseCollisionEvents = true;
    world.AddOrUpdateBody(kLeft, left);
    world.AddOrUpdateBody(kRight, right);

    Timeline leftHeard;
    Timeline rightHeard;
    for (int step = 1; step <= 80; ++step)
    {
        const float speed = step <= 60 ? 1.0f : -2.0f;
        world.SetVelocity(kLeft, PhysicsVelocity{glm::vec3(speed, 0.0f, 0.0f), glm::vec3(0.0f)});
        world.SetVelocity(kRight, PhysicsVelocity{glm::vec3(-speed, 0.0f, 0.0f), glm::vec3(0.0f)});
        world.Step(kStep);
        leftHeard.Record(step, world.GetCollisionEvents(kLeft), kLeft, kRight);
        rightHeard.Record(step, world.GetCollisionEvents(kRight), kRight, kLeft);
        const auto leftEvents = world.GetCollisionEvents(kLeft);
        if (!leftEvents.empty() && leftEvents[0].State == EventState::Enter)
        {
            const StatefulCollisionEvent& mirror = world.GetCollisionEvents(kRight)[0];
            EXPECT_NEAR(leftEvents[0].normal.x, 1.0f, 1e-3f);
            EXPECT_NEAR(mirror.normal.x, -1.0f, 1e-3f);
            EXPECT_NEAR(glm::length(leftEvents[0].point), 0.0f, 0.05f);
            EXPECT_EQ(leftEvents[0].point, mirror.point);
        }
    }

    // The gap of 0.02 m closes at 0.04 m a step: they touch at the start of step 27.
    EXPECT_EQ(leftHeard.Text(), "Enter@27 Stay@28-61 Exit@62");
    EXPECT_EQ(rightHeard.Text(), leftHeard.Text());
}

TEST(StatefulCollisionEvents, ABodyRestingOnTheGroundStaysWithoutFlicker)
{
    constexpr uint64_t kGround = 1;
    constexpr uint64_t kBox = 2;
    PhysicsWorld world;
    world.AddOrUpdateBody(kGround, Ground());
    BodyDesc box = Dynamic(PhysicsCollider::Box(glm::vec3(0.5f)), glm::vec3(0.0f, 0.5f, 0.0f));
    box.raiseCollisionEvents = true;
    world.AddOrUpdateBody(kBox, box);

    Timeline heard;
    for (int step = 1; step <= 300; ++step)
    {
        world.Step(kStep);
        heard.Record(step, world.GetCollisionEvents(kBox), kBox, kGround);
    }
    EXPECT_EQ(heard.Text(), "Enter@1 Stay@2-300");
    EXPECT_NEAR(world.GetCollisionEvents(kBox)[0].normal.y, -1.0f, 1e-3f);
    EXPECT_TRUE(world.GetCollisionEvents(kGround).empty()); // the ground did not ask
}

} // namespace
