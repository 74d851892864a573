/*
 * Builds navigation meshes from small hand-made levels and checks the paths and nearest points
 * they return. The fixture's tests query one good mesh for complete, partial and invalid paths,
 * while the build tests feed in bad or unusual geometry. A refused build must log its reason and
 * leave the earlier mesh and its generation number untouched. Expected distances allow for the
 * mesh being made of cells, so edges are only accurate to about a cell.
 */
#include "NavTestLevel.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Engine;
using namespace NavTest;

class NavMeshTest : public ::testing::Test
{
protected:
    // Building is asserted in SetUp, so if it fails the test bodies are skipped instead of failing
    // one by one on an empty mesh.
    void SetUp() override { ASSERT_TRUE(mesh.Build(TestLevel(true))); }
    NavMesh mesh;
};

TEST_F(NavMeshTest, PathGoesAroundTheBlockNotThroughIt)
{
    const NavPath path = mesh.FindPath(glm::vec3(-8.0f, 0.0f, 0.0f), glm::vec3(8.0f, 0.0f, 0.0f));
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 4u); // start, two corners of the block, end
    EXPECT_NEAR(glm::distance(path.corners.front(), glm::vec3(-8.0f, 0.0f, 0.0f)), 0.0f, 0.05f);
    EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(8.0f, 0.0f, 0.0f)), 0.0f, 0.05f);
    // Kept an agent radius (0.5 m, less one cell of rounding) away from the block all the way.
    EXPECT_GE(ClosestApproachToBlock(path.corners), 0.5f - 0.2f);
    // Around the block: longer than the 16 m straight line, shorter than going via a far corner.
    EXPECT_GT(path.Length(), 16.5f);
    EXPECT_LT(path.Length(), 18.5f);
}

TEST_F(NavMeshTest, FlatGroundAtZeroGivesPathsAtZero)
{
    const NavPath path = mesh.FindPath(glm::vec3(-8.0f, 0.0f, -8.0f), glm::vec3(8.0f, 0.0f, 8.0f));
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    for (const glm::vec3& corner : path.corners)
    {
        EXPECT_NEAR(corner.y, 0.0f, 0.02f);
    }
}

TEST_F(NavMeshTest, UnreachableEndGivesAPartialPathToTheNearestReachablePoint)
{
    // The top of the platform is walkable but an agent cannot climb 2 m.
    const NavPath path = mesh.FindPath(glm::vec3(8.0f, 0.0f, -8.0f), glm::vec3(-5.0f, 2.0f, 7.0f));
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    const glm::vec3 end = path.corners.back();
    EXPECT_NEAR(end.y, 0.0f, 0.02f); // on the floor, at the foot of the platform
    // Only x and z are compared. The goal is 2 m up and the end is on the floor, so a full 3D
    // distance would mix that height into the result.
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(-5.0f, 7.0f)), 3.5f);

    // With both ends on the platform the path is complete. The partial result above therefore
    // comes from the missing link to the floor, not from the platform being unwalkable.
    const NavPath onTop = mesh.FindPath(glm::vec3(-6.0f, 2.0f, 6.0f), glm::vec3(-4.0f, 2.0f, 8.0f));
    EXPECT_EQ(onTop.status, NavPathStatus::Complete);
    EXPECT_NEAR(onTop.corners.back().y, 2.0f, 0.02f);
}

TEST_F(NavMeshTest, EndsTooFarFromTheMeshGiveNoPath)
{
    // At x = 40 the point is 30 m past the edge of the floor, too far to be moved onto the mesh.
    // The two calls try it as the end and then as the start, and neither falls back to a partial
    // path.
    EXPECT_EQ(mesh.FindPath(glm::vec3(0.0f, 0.0f, -8.0f), glm::vec3(40.0f, 0.0f, 0.0f)).status, NavPathStatus::Invalid);
    EXPECT_TRUE(mesh.FindPath(glm::vec3(40.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, -8.0f)).corners.empty());
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestWalkablePointWithinReach)
{
    const auto above = mesh.SamplePosition(glm::vec3(5.0f, 0.8f, 5.0f), 1.0f);
    ASSERT_TRUE(above.has_value());
    EXPECT_NEAR(glm::distance(*above, glm::vec3(5.0f, 0.0f, 5.0f)), 0.0f, 0.02f);
    // The same spot at 3 m up is out of the 1 m reach, whereas 0.8 m up was within it, so height
    // counts towards the reach.
    EXPECT_FALSE(mesh.SamplePosition(glm::vec3(5.0f, 3.0f, 5.0f), 1.0f).has_value());
    // The block's top is an obstacle, never walkable; the ground nearest to it lies 2 m down and more
    // than 2.5 m aside.
    EXPECT_FALSE(mesh.SamplePosition(glm::vec3(0.0f, 2.0f, 0.0f), 2.0f).has_value());
    // From inside the block the nearest point is at the mesh's edge, an agent radius (plus rounding to
    // cells) from the block.
    const auto beside = mesh.SamplePosition(glm::vec3(0.0f, 0.0f, 1.0f), 3.0f);
    ASSERT_TRUE(beside.has_value());
    // The agent radius of 0.5 m is the least clearance, and the upper bound leaves another 0.5 m
    // for rounding to cells.
    EXPECT_GE(DistanceToBlock(*beside), 0.5f);
    EXPECT_LE(DistanceToBlock(*beside), 1.0f);
}

TEST(NavMeshBuild, BadInputIsRefusedWithAnErrorAndTheOldMeshKept)
{
    struct Row
    {
        const char* name;
        NavMeshBuildInput input;
        const char* error;
    };
    // A vector lets each row start from a valid or empty input and then be spoiled in one place
    // through rows.back(), so the error can only come from that change.
    std::vector<Row> rows;
    rows.push_back({"no geometry", NavMeshBuildInput{}, "three indices and one kind per triangle"});
    rows.push_back({"index out of range", TestLevel(), "out of range"});
    rows.back().input.indices.back() = 99;
    rows.push_back({"zero cell size", TestLevel(), "cellSize"});
    rows.back().input.settings.cellSize = 0.0f;
    rows.push_back({"nothing walkable", NavMeshBuildInput{}, "no walkable area"});
    // A box counts as an obstacle and its top is not walkable, so this input is well formed but
    // has nowhere to stand.
    rows.back().input.AddBox(glm::vec3(0.0f), glm::vec3(5.0f));
    rows.push_back({"ground too small for the agent", NavMeshBuildInput{}, "no walkable area"});
    // The mesh keeps an agent radius away from edges, and 0.4 is less than that 0.5 m, so no
    // ground is left.
    rows.back().input.AddGroundQuad(glm::vec3(0.0f), glm::vec2(0.4f));

    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(TestLevel()));
    for (Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<std::string> errors;
        // The sink refers to the errors vector of this round, so it is removed straight after the
        // build, before an ASSERT can leave the function and destroy the vector.
        Log::SetSink(
            [&](LogLevel level, std::string_view line)
            {
                if (level == LogLevel::Error)
                {
                    errors.emplace_back(line);
                }
            });
        EXPECT_FALSE(mesh.Build(row.input));
        Log::SetSink(nullptr);
        ASSERT_FALSE(errors.empty());
        // Only the last error is compared, so a build may log others before it.
        EXPECT_NE(errors.back().find(row.error), std::string::npos) << errors.back();
        // The generation counts successful builds. It stays at 1 through all the rows, and the
        // query below shows that the first mesh still answers.
        EXPECT_EQ(mesh.Generation(), 1u);
        EXPECT_EQ(mesh.FindPath(glm::vec3(-8.0f, 0.0f, 0.0f), glm::vec3(8.0f, 0.0f, 0.0f)).status,
                  NavPathStatus::Complete);
    }
}

TEST(NavMeshBuild, GroundWoundEitherWayIsWalkable)
{
    const std::vector<glm::vec3> corners{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    for (const bool upwards : {true, false})
    {
        SCOPED_TRACE(upwards ? "wound facing up" : "wound facing down");
        // Taking corners 0, 3, 2, the edges (0, 0, 10) and (10, 0, 10) have a cross product
        // pointing along +y. Corners 0, 1, 2 give -y, so the second list describes the same square
        // seen from below.
        const std::vector<uint32_t> up{0, 3, 2, 0, 2, 1};
        const std::vector<uint32_t> down{0, 1, 2, 0, 2, 3};
        NavMeshBuildInput input;
        input.AddTriangles(corners, upwards ? up : down, NavGeometry::Ground);
        NavMesh mesh;
        ASSERT_TRUE(mesh.Build(input));
        EXPECT_EQ(mesh.FindPath(glm::vec3(-3.0f, 0.0f, -3.0f), glm::vec3(3.0f, 0.0f, 3.0f)).status,
                  NavPathStatus::Complete);
    }
}

TEST(NavMeshBuild, NoMeshGivesNoPathAndEachBuildCounts)
{
    NavMesh mesh;
    EXPECT_FALSE(mesh.IsBuilt());
    // Queries before the first build are allowed and give an invalid path or no point, so callers
    // need not test IsBuilt first.
    EXPECT_EQ(mesh.FindPath(glm::vec3(0.0f), glm::vec3(1.0f)).status, NavPathStatus::Invalid);
    EXPECT_FALSE(mesh.SamplePosition(glm::vec3(0.0f), 10.0f).has_value());
    ASSERT_TRUE(mesh.Build(TestLevel()));
    ASSERT_TRUE(mesh.Build(TestLevel(true)));
    // The second build replaces the first in the same object and raises the count again, so a
    // changed generation tells a user of the mesh that older paths may be out of date.
    EXPECT_EQ(mesh.Generation(), 2u);
}

} // namespace
