/*
 * Casts rays through small static scenes and checks which bodies are hit, where and in what order.
 * CastRayAll returns one hit per body, nearest first, and CastRay returns the nearest one or
 * nothing; both take a filter that can leave layers out. Most rays run 10 m along x from the
 * origin, so a hit's fraction is its x divided by 10.
 */
#include "PhysicsTestBodies.h"

#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace Engine;
using namespace PhysicsTest;

constexpr uint32_t kLayerA = 1u << 0;
constexpr uint32_t kLayerB = 1u << 1;
constexpr uint32_t kLayerC = 1u << 2;

// Unit cubes at x = 2, 4 and 6 on layers A, B and C, added out of order and with ids unrelated to the
// order along the ray, so only sorting by distance can give the expected order.
void AddThreeBoxes(PhysicsWorld& world)
{
    const struct
    {
        uint64_t id;
        float x;
        uint32_t layer;
    } boxes[] = {{11, 6.0f, kLayerC}, {33, 2.0f, kLayerA}, {22, 4.0f, kLayerB}};
    for (const auto& box : boxes)
    {
        BodyDesc desc = Static(PhysicsCollider::Box(glm::vec3(0.5f)), glm::vec3(box.x, 0.0f, 0.0f));
        // The boxes accept every layer, so only the ray's own mask decides which of them are hit.
        desc.collider.filter = CollisionFilter{box.layer, ~0u, 0};
        world.AddOrUpdateBody(box.id, desc);
    }
}

TEST(PhysicsRayCasts, AllHitsComeNearestFirstAndTheFilterLeavesLayersOut)
{
    struct Row
    {
        const char* name;
        uint32_t rayCollidesWith;
        std::vector<uint64_t> ids;
        std::vector<float> entryX;
    };
    // The entry points are the near faces, half a metre before the centres: the cube at x = 2 is
    // entered at 1.5, a fraction of 0.15.
    const Row rows[] = {
        {"every layer", ~0u, {33, 22, 11}, {1.5f, 3.5f, 5.5f}},
        {"B left out", kLayerA | kLayerC, {33, 11}, {1.5f, 5.5f}},
        {"only B", kLayerB, {22}, {3.5f}},
        {"no layer", 0u, {}, {}},
    };
    PhysicsWorld world;
    AddThreeBoxes(world);
    world.Step(kStep);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::vector<RaycastHit> hits = world.CastRayAll(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f),
                                                              CollisionFilter{~0u, row.rayCollidesWith, 0});
        std::vector<uint64_t> ids;
        for (size_t i = 0; i < hits.size(); ++i)
        {
            ids.push_back(hits[i].id);
            EXPECT_NEAR(hits[i].point.x, row.entryX[i], 1e-4f);
            EXPECT_NEAR(hits[i].fraction, row.entryX[i] / 10.0f, 1e-5f);
            // The normal points back towards the start of the ray, out of the face it enters.
            EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-5f);
        }
        EXPECT_EQ(ids, row.ids);
    }
}

TEST(PhysicsRayCasts, ClosestHitIsTheNearestBodyThatPassesTheFilter)
{
    PhysicsWorld world;
    AddThreeBoxes(world);
    world.Step(kStep);
    const auto nearest = world.CastRay(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f));
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->id, 33u);
    EXPECT_NEAR(nearest->point.x, 1.5f, 1e-4f);

    // The ray accepts only layer C, so it passes through the cubes at 2 and 4 and reaches the one
    // at 6.
    const auto pastA = world.CastRay(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f), CollisionFilter{~0u, kLayerC, 0});
    ASSERT_TRUE(pastA.has_value());
    EXPECT_EQ(pastA->id, 11u);

    // This ray ends at x = 1, before the first face at 1.5; the next runs at y = 2, above the cube
    // tops at 0.5.
    EXPECT_FALSE(world.CastRay(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f)).has_value()); // stops short
    EXPECT_FALSE(world.CastRay(glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(10.0f, 2.0f, 0.0f)).has_value());
}

TEST(PhysicsRayCasts, TriggersAreHitAndMovedBodiesAreHitWhereTheyNowAre)
{
    PhysicsWorld world;
    world.AddOrUpdateBody(5, TriggerBox(glm::vec3(0.5f), glm::vec3(3.0f, 0.0f, 0.0f)));
    world.AddOrUpdateBody(6, Dynamic(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f, 10.0f, 0.0f)));
    world.Step(kStep);

    const auto trigger = world.CastRay(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f));
    ASSERT_TRUE(trigger.has_value());
    EXPECT_EQ(trigger->id, 5u);

    world.SetTransform(6, glm::vec3(1.0f, 0.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // No step lies between the move and this cast, so the query must already see the new pose. At
    // x = 1 the sphere is entered at 0.5, ahead of the trigger's face at 2.5.
    const auto moved = world.CastRay(glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(10.0f, 0.0f, 0.0f));
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->id, 6u);
    EXPECT_NEAR(moved->point.x, 0.5f, 1e-3f);

    world.RemoveBody(6);
    // With the sphere gone, the trigger behind it is the nearest again, also without a step.
    EXPECT_EQ(world.CastRay(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f))->id, 5u);
}

TEST(PhysicsRayCasts, AMeshCrossedTwiceCountsOnceAtItsNearestCrossing)
{
    // Two parallel walls of one mesh, at x = 2 and x = 4.
    const std::vector<glm::vec3> vertices{{2, -1, -1}, {2, 1, -1}, {2, 1, 1}, {2, -1, 1},
                                          {4, -1, -1}, {4, 1, -1}, {4, 1, 1}, {4, -1, 1}};
    // Two triangles per wall. The ray passes through y = 0, z = 0, right on the diagonal the two
    // share, so it may touch both triangles of a wall.
    const std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    PhysicsWorld world;
    world.AddOrUpdateBody(8, Static(PhysicsCollider::TriangleMesh(vertices, indices), glm::vec3(0.0f)));
    world.Step(kStep);
    const std::vector<RaycastHit> hits = world.CastRayAll(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f));
    // Hits are counted by body, not by triangle or wall, and the one that is kept lies on the
    // nearer wall.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].id, 8u);
    EXPECT_NEAR(hits[0].point.x, 2.0f, 1e-4f);
}

} // namespace
