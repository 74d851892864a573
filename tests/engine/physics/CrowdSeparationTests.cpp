/*
 * Checks how bodies marked as crowd members keep apart: they are pushed out of each other by the
 * world's separation, while meeting everything else through ordinary contacts and triggers. Member
 * builds the body description used throughout, the tests add such bodies to a PhysicsWorld under
 * ids of their choosing, step it, and read transforms, velocities and events back by id. Most
 * limits are built from the touching distance of two members, twice the radius, less a tolerance.
 */
#include "PhysicsTestBodies.h"

#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

using namespace Engine;
using namespace PhysicsTest;

// Two members touch when their centres are 0.6 apart, so with the usual tolerance they may come as
// near as 0.57.
constexpr float kRadius = 0.3f;
// Members may rest this far into each other (the separation leaves a sliver so that they do not jitter).
constexpr float kOverlapTolerance = 0.03f;
// A crowd six deep that keeps running at a wall rests a little deeper into itself: each step's run is
// undone only in part by the next push.
constexpr float kPressedOverlapTolerance = 0.06f;

// An upright capsule that floats and glides, as the enemies do.
BodyDesc Member(glm::vec3 position, glm::vec3 velocity, float mass = 40.0f)
{
    BodyDesc desc = Dynamic(PhysicsCollider::Capsule(kRadius, 1.0f, glm::vec3(0.0f, 0.5f, 0.0f)), position, mass);
    desc.mass->InverseInertia = glm::vec3(0.0f); // upright, as a character
    // Without gravity the tests need no floor, and movement stays in the horizontal plane.
    desc.gravityFactor.Value = 0.0f;
    desc.velocity.Linear = velocity;
    desc.crowd = true;
    return desc;
}

// Measured in the horizontal plane, with height left out. Both ids must be in the world, as the
// transforms are dereferenced unchecked.
float Distance(const PhysicsWorld& world, uint64_t a, uint64_t b)
{
    const glm::vec3 between = world.GetTransform(b)->position - world.GetTransform(a)->position;
    return std::sqrt(between.x * between.x + between.z * between.z);
}

TEST(CrowdSeparation, MembersRunningAtEachOtherStopAtTouchingAndNeverCross)
{
    struct Row
    {
        const char* name;
        float speed;
        float massA;
        float massB;
    };
    const Row rows[] = {
        {"walking", 1.0f, 40.0f, 40.0f},
        {"running", 5.0f, 40.0f, 40.0f},
        {"faster than a radius per step", 30.0f, 40.0f, 40.0f},
        {"a heavy one and a light one", 5.0f, 400.0f, 1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PhysicsWorld world;
        world.AddOrUpdateBody(1, Member(glm::vec3(-3.0f, 0.0f, 0.0f), glm::vec3(row.speed, 0.0f, 0.0f), row.massA));
        world.AddOrUpdateBody(2, Member(glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(-row.speed, 0.0f, 0.0f), row.massB));
        // Larger than the 6 m they start with, so the first step already replaces it.
        float closest = 100.0f;
        for (int step = 0; step < 200; ++step)
        {
            world.Step(kStep);
            closest = std::min(closest, Distance(world, 1, 2));
            // Distance is positive on either side, so it cannot show that two members have swapped
            // places; their order along x does, and it is checked after every step.
            ASSERT_LT(world.GetTransform(1)->position.x, world.GetTransform(2)->position.x) << "step " << step;
        }
        EXPECT_GT(closest, 2.0f * kRadius - kOverlapTolerance);
        // Without an upper limit the test would pass if they never came together. The walking pair
        // has to close 5.4 m at 2 m/s, which takes 2.7 s of the 200 steps.
        EXPECT_LT(closest, 2.0f * kRadius + 0.05f) << "they did meet";
    }
}

TEST(CrowdSeparation, TheHeavierMemberPushesTheLighterOneAlong)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(1, Member(glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 0.0f), 400.0f));
    world.AddOrUpdateBody(2, Member(glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(0.0f), 1.0f));
    for (int step = 0; step < 100; ++step)
    {
        world.Step(kStep);
    }
    // The light member starts at rest at x = 0, so it can get past 2 only by being pushed. The
    // velocity check asks for more than a shift of position: it must have taken on most of the
    // other's 2 m/s.
    EXPECT_GT(world.GetTransform(2)->position.x, 2.0f);
    EXPECT_GT(world.GetVelocity(2)->Linear.x, 1.5f);
}

TEST(CrowdSeparation, OverlappingMembersArePushedApartWithoutGainingSpeed)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(1, Member(glm::vec3(0.0f), glm::vec3(0.0f)));
    // Centres 0.2 apart, so the two start 0.4 deep in each other.
    world.AddOrUpdateBody(2, Member(glm::vec3(0.2f, 0.0f, 0.0f), glm::vec3(0.0f)));
    for (int step = 0; step < 30; ++step)
    {
        world.Step(kStep);
    }
    EXPECT_GT(Distance(world, 1, 2), 2.0f * kRadius - kOverlapTolerance);
    // The push must move positions only; speed left over from it would send members flying out of
    // a tight crowd.
    EXPECT_NEAR(glm::length(world.GetVelocity(1)->Linear), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(world.GetVelocity(2)->Linear), 0.0f, 1e-4f);
}

TEST(CrowdSeparation, MembersWhoseFiltersKeepThemApartPassThroughEachOther)
{
    PhysicsWorld world;
    BodyDesc a = Member(glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 0.0f));
    BodyDesc b = Member(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(-2.0f, 0.0f, 0.0f));
    // The two filters have no bit in common, so neither accepts the other. The members close 2 m
    // at 4 m/s and should have swapped sides after half a second.
    a.collider.filter = {1u, 1u, 0};
    b.collider.filter = {2u, 2u, 0};
    world.AddOrUpdateBody(1, a);
    world.AddOrUpdateBody(2, b);
    for (int step = 0; step < 100; ++step)
    {
        world.Step(kStep);
    }
    EXPECT_GT(world.GetTransform(1)->position.x, world.GetTransform(2)->position.x);
}

TEST(CrowdSeparation, AMemberStillMeetsOtherBodiesThroughContactsAndTheirEvents)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(1, Member(glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 0.0f)));
    BodyDesc other = Member(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(-2.0f, 0.0f, 0.0f));
    // Being a crowd member is what both sides need for the separation; with one outside the crowd
    // the pair goes through contacts, which is where collision events come from.
    other.crowd = false;
    other.raiseCollisionEvents = true;
    world.AddOrUpdateBody(2, other);
    bool met = false;
    for (int step = 0; step < 100; ++step)
    {
        world.Step(kStep);
        for (const StatefulCollisionEvent& event : world.GetCollisionEvents(2))
        {
            met = met || event.Other(2) == 1;
        }
        ASSERT_LT(world.GetTransform(1)->position.x, world.GetTransform(2)->position.x) << "step " << step;
    }
    EXPECT_TRUE(met);
}

// Members sit in a broadphase tree of their own: whichever side moves or is added, every pair but member with
// member is still found, and ray casts still reach them.
TEST(CrowdSeparation, EveryPairButMemberWithMemberIsFoundWhoeverMovesOrArrives)
{
    PhysicsWorld world;
    const auto trigger = [](PhysicsCollider collider, glm::vec3 position, bool moving)
    {
        collider.isTrigger = true;
        BodyDesc desc = Static(std::move(collider), position);
        if (moving)
        {
            // Zero inverse mass means that nothing pushes it, while its velocity still carries it
            // along.
            desc.mass = PhysicsMass{0.0f, glm::vec3(0.0f)}; // kinematic
            desc.gravityFactor.Value = 0.0f;
            desc.velocity.Linear = glm::vec3(2.0f, 0.0f, 0.0f);
        }
        desc.raiseTriggerEvents = true;
        return desc;
    };
    const auto member = [](glm::vec3 position, glm::vec3 velocity)
    {
        BodyDesc desc = Member(position, velocity);
        desc.raiseTriggerEvents = true;
        return desc;
    };
    // Box takes half extents, so this one reaches from -1 to 1. Member 1 has its front at -2.7 and
    // walks in after 1.7 m, or 0.85 s.
    world.AddOrUpdateBody(10, trigger(PhysicsCollider::Box(glm::vec3(1.0f)), glm::vec3(0.0f), false));
    world.AddOrUpdateBody(1, member(glm::vec3(-3.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 0.0f))); // walks in
    world.AddOrUpdateBody(2, member(glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0.0f)));              // stands
    // Slides along x towards member 2, which stands still: the gap of 3 - 0.3 - 0.3 = 2.4 m is
    // closed after 1.2 s.
    world.AddOrUpdateBody(11, trigger(PhysicsCollider::Sphere(0.3f), glm::vec3(-3.0f, 0.5f, 5.0f), true));
    world.AddOrUpdateBody(12, trigger(PhysicsCollider::Box(glm::vec3(1.0f)), glm::vec3(0.0f, 0.0f, -5.0f), false));
    world.AddOrUpdateBody(3, member(glm::vec3(0.0f, 0.0f, -5.0f), glm::vec3(0.0f))); // arrives inside one
    world.AddOrUpdateBody(4, member(glm::vec3(0.2f, 0.0f, -5.0f), glm::vec3(0.0f))); // and on another member

    std::vector<std::pair<uint64_t, uint64_t>> entered;
    std::vector<std::pair<uint64_t, uint64_t>> enteredAtOnce; // in the step that added one of the two
    for (int step = 1; step <= 100; ++step)
    {
        // Member 2 has stood here since the start, so the pair has to be found from the side of
        // the newcomer.
        if (step == 50) // arrives on a standing member
        {
            world.AddOrUpdateBody(13, trigger(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f, 0.5f, 5.0f), false));
        }
        world.Step(kStep);
        for (const uint64_t body : {1, 2, 3, 4})
        {
            for (const StatefulTriggerEvent& event : world.GetTriggerEvents(body))
            {
                // A lasting overlap goes on raising events of other states; Enter marks the step
                // in which the pair was found.
                if (event.State == EventState::Enter)
                {
                    entered.emplace_back(body, event.Other(body));
                    // Bodies 3, 4 and 12 are first stepped in step 1 and body 13 in step 50, so
                    // these pairs must not come a step late.
                    if (step == 1 || step == 50)
                    {
                        enteredAtOnce.emplace_back(body, event.Other(body));
                    }
                }
            }
        }
    }
    const auto found = [](const std::vector<std::pair<uint64_t, uint64_t>>& list, uint64_t body, uint64_t other)
    { return std::find(list.begin(), list.end(), std::make_pair(body, other)) != list.end(); };
    EXPECT_TRUE(found(entered, 1, 10)) << "a member that moves into a trigger";
    EXPECT_TRUE(found(entered, 2, 11)) << "a trigger that moves onto a member";
    EXPECT_TRUE(found(enteredAtOnce, 3, 12)) << "a member added inside a trigger";
    EXPECT_TRUE(found(enteredAtOnce, 4, 12));
    EXPECT_TRUE(found(enteredAtOnce, 2, 13)) << "a trigger added on a member";
    // Events are read from both members, so the pair could turn up in either order.
    EXPECT_FALSE(found(entered, 3, 4) || found(entered, 4, 3)) << "members never pair";

    const std::optional<RaycastHit> hit = world.CastRay(glm::vec3(-10.0f, 0.5f, 5.0f), glm::vec3(10.0f, 0.5f, 5.0f));
    ASSERT_TRUE(hit.has_value());
    bool reached = false;
    // Triggers lie on the same line as member 2, so the nearest hit need not be the member; it is
    // looked for among all hits.
    for (const RaycastHit& each : world.CastRayAll(glm::vec3(-10.0f, 0.5f, 5.0f), glm::vec3(10.0f, 0.5f, 5.0f)))
    {
        reached = reached || each.id == 2;
    }
    EXPECT_TRUE(reached) << "ray casts reach the members";
}

TEST(CrowdSeparation, ACrowdPressedAgainstAWallStaysOnItsSideAndApart)
{
    PhysicsWorld world;
    constexpr uint64_t kWall = 1000;
    constexpr float kWallFace = 2.0f;
    // The half extent of 0.5 puts the centre at 2.5 and the near face at exactly 2.0.
    world.AddOrUpdateBody(
        kWall, Static(PhysicsCollider::Box(glm::vec3(0.5f, 2.0f, 10.0f)), glm::vec3(kWallFace + 0.5f, 1.0f, 0.0f)));
    std::vector<uint64_t> members;
    for (int row = 0; row < 6; ++row)
    {
        for (int column = 0; column < 5; ++column)
        {
            const uint64_t id = uint64_t(1 + members.size());
            // Spaced 0.7 apart, more than the 0.6 of touching, so no two start overlapping; the
            // front row is at x = -0.5.
            const glm::vec3 position(-4.0f + 0.7f * float(row), 0.0f, -1.4f + 0.7f * float(column));
            world.AddOrUpdateBody(id, Member(position, glm::vec3(3.0f, 0.0f, 0.0f)));
            members.push_back(id);
        }
    }
    for (int step = 0; step < 300; ++step)
    {
        // Every member keeps running at the wall, as a chase would drive it.
        for (uint64_t id : members)
        {
            // Set again before each step, because meeting the wall or a neighbour can take the
            // speed away.
            world.SetVelocity(id, PhysicsVelocity{glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(0.0f)});
        }
        world.Step(kStep);
    }
    for (size_t i = 0; i < members.size(); ++i)
    {
        // The limit is 2.0 - 0.3 + 0.03 = 1.73. A member squeezed through the wall would have a
        // larger x and fail here too.
        EXPECT_LT(world.GetTransform(members[i])->position.x, kWallFace - kRadius + kOverlapTolerance)
            << "member " << members[i];
        for (size_t j = i + 1; j < members.size(); ++j)
        {
            EXPECT_GT(Distance(world, members[i], members[j]), 2.0f * kRadius - kPressedOverlapTolerance)
                << "members " << members[i] << " and " << members[j];
        }
    }
}

TEST(CrowdSeparation, TheSameStepsGiveTheSamePlaces)
{
    const auto play = []
    {
        PhysicsWorld world;
        for (int i = 0; i < 40; ++i)
        {
            // 0.157 is about a fortieth of a full turn, so the members stand evenly on a circle of
            // radius 4, some 0.63 apart and just clear of each other.
            const float angle = 0.157f * float(i);
            const glm::vec3 position(4.0f * std::cos(angle), 0.0f, 4.0f * std::sin(angle));
            // The velocity points at the centre with a speed of 4 m/s, so all 40 arrive there
            // together after about 1 s and press on each other from all sides.
            world.AddOrUpdateBody(uint64_t(i + 1), Member(position, -position));
        }
        for (int step = 0; step < 100; ++step)
        {
            world.Step(kStep);
        }
        std::vector<glm::vec3> places;
        for (int i = 0; i < 40; ++i)
        {
            places.push_back(world.GetTransform(uint64_t(i + 1))->position);
        }
        return places;
    };
    // Compared exactly, without a tolerance: two worlds built and stepped alike must handle the
    // pairs in the same order, since another order would round differently.
    EXPECT_EQ(play(), play());
}

} // namespace
