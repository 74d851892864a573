/*
 * Checks mesh data on the CPU: recalculated normals, validation messages, the version counter and
 * the built-in primitive shapes. The tests fill a Mesh through its setters, or take one from
 * PrimitiveMeshes, then read back its arrays without drawing anything. One winding rule runs
 * through them: the cross product (b - a) x (c - a) of a triangle points to the side from which
 * its corners run clockwise, and recalculated normals, closed primitives and the plane are all
 * held to it.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <functional>

using namespace Engine;

namespace
{

class Meshes : public SceneFixture
{
};

TEST_F(Meshes, RecalculatedNormalsPointToTheSideTheCornersRunClockwise)
{
    Mesh mesh("Triangle");
    // Clockwise as seen from -Z (x right, y up).
    mesh.SetPositions({{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    // The edges from corner 0 are (0, 1, 0) and (1, 0, 0), and their cross product is (0, 0, -1),
    // towards the viewer. Swapping two indices would turn it to +Z.
    mesh.SetIndices({0, 1, 2});

    mesh.RecalculateNormals();

    // The size is asserted first because the loop below would pass without checking anything on an
    // empty array.
    ASSERT_EQ(mesh.normals().size(), 3u);
    for (const glm::vec3& normal : mesh.normals())
    {
        EXPECT_EQ(normal, glm::vec3(0.0f, 0.0f, -1.0f));
    }
}

TEST_F(Meshes, SharedVerticesAverageTheirFacesWeightedByArea)
{
    Mesh mesh("Roof");
    // Two faces meeting at the ridge (vertices 0 and 1): a slope facing up and towards -Z (area √2) and a flat
    // top facing up (area 2).
    mesh.SetPositions({{0.0f, 1.0f, 0.0f},
                       {1.0f, 1.0f, 0.0f},
                       {0.0f, 0.0f, -1.0f},
                       {1.0f, 0.0f, -1.0f},
                       {0.0f, 1.0f, 2.0f},
                       {1.0f, 1.0f, 2.0f}});
    // Both slope triangles have the cross product (0, 1, -1) and both flat ones (0, 2, 0). Vertex
    // 0 belongs to all four triangles, vertex 1 to one of each pair, so both get the same
    // direction; 2 and 3 see only the slope, 4 and 5 only the flat top.
    mesh.SetIndices({0, 1, 3, 0, 3, 2, 0, 4, 5, 0, 5, 1});

    mesh.RecalculateNormals();

    const glm::vec3 slope = glm::normalize(glm::vec3(0.0f, 1.0f, -1.0f)) * std::sqrt(2.0f); // area √2
    const glm::vec3 flat(0.0f, 2.0f, 0.0f);                                                 // area 2
    // Slope plus flat is (0, 3, -1), about 18.4 degrees from straight up. An average without area
    // weights would lean 22.5 degrees, giving a dot product near 0.9975, which the 1e-5 tolerance
    // rejects.
    const glm::vec3 ridge = glm::normalize(slope + flat);
    EXPECT_NEAR(glm::dot(mesh.normals()[0], ridge), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(mesh.normals()[2], glm::normalize(slope)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(mesh.normals()[4], glm::vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-5f);
}

TEST_F(Meshes, ValidateNamesWhatIsWrong)
{
    // Normals and texture coordinates are optional: a count of 0 is valid, any other count must
    // equal the number of positions. A mesh without triangles is valid too. Each failing row
    // breaks one rule, so the expected message can only come from that rule.
    struct Row
    {
        const char* name;
        std::vector<uint32_t> indices;
        size_t normals;
        size_t uvs;
        const char* expected; // nullptr: valid
    };
    for (const Row& row : {Row{"valid, bare", {0, 1, 2}, 0, 0, nullptr}, Row{"valid, full", {0, 1, 2}, 3, 3, nullptr},
                           Row{"no triangles", {}, 0, 0, nullptr},
                           Row{"partial triangle", {0, 1}, 0, 0, "2 indices is not a whole number of triangles"},
                           Row{"index out of range", {0, 1, 3}, 0, 0, "index 3 is past the 3 positions"},
                           Row{"normals short", {0, 1, 2}, 2, 0, "2 normals for 3 positions"},
                           Row{"uvs long", {0, 1, 2}, 0, 4, "4 texture coordinates for 3 positions"}})
    {
        SCOPED_TRACE(row.name);
        Mesh mesh;
        // Three positions in every row make 2 the highest valid index and 3 the first one out of
        // range.
        mesh.SetPositions(std::vector<glm::vec3>(3));
        mesh.SetIndices(row.indices);
        mesh.SetNormals(std::vector<glm::vec3>(row.normals));
        mesh.SetUVs(std::vector<glm::vec2>(row.uvs));

        const std::optional<std::string> error = mesh.Validate();

        if (row.expected == nullptr)
        {
            // The streamed part runs only when the expectation fails, that is when error holds a
            // value, so the dereference never meets an empty optional.
            EXPECT_FALSE(error) << *error;
        }
        else
        {
            // An empty optional compares unequal to any text, so a missing error fails here as
            // well.
            EXPECT_EQ(error, row.expected);
        }
    }
}

TEST_F(Meshes, NormalsOfBadIndicesAreRefusedAndTheOldOnesKept)
{
    Mesh mesh("Broken");
    mesh.SetPositions(std::vector<glm::vec3>(3));
    mesh.SetNormals(std::vector<glm::vec3>(3, glm::vec3(1.0f, 0.0f, 0.0f)));
    mesh.SetIndices({0, 1, 5});
    // Read after the setters, as each of them raises the version. Equality afterwards shows that
    // the refused call left the mesh unmarked, so nobody takes it for changed.
    const uint64_t version = mesh.version();

    mesh.RecalculateNormals();

    EXPECT_EQ(mesh.normals()[0], glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(mesh.version(), version);
    EXPECT_EQ(ErrorsContaining("Mesh \"Broken\": normals not recalculated: index 5 is past the 3 positions"), 1);
}

TEST_F(Meshes, EveryChangeRaisesTheVersion)
{
    Mesh mesh;
    // The lambdas share one mesh by reference and run in list order. The indices entry sets an
    // empty list on a mesh that was given no indices, so the version must rise for the call
    // itself, even if the content stays the same.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"positions", [&] { mesh.SetPositions({glm::vec3(0.0f)}); }},
        {"normals", [&] { mesh.SetNormals({glm::vec3(0.0f)}); }},
        {"uvs", [&] { mesh.SetUVs({glm::vec2(0.0f)}); }},
        {"indices", [&] { mesh.SetIndices({}); }},
        {"clear", [&] { mesh.Clear(); }}};
    for (const auto& [name, change] : changes)
    {
        SCOPED_TRACE(name);
        const uint64_t before = mesh.version();
        change();
        EXPECT_GT(mesh.version(), before);
    }
}

// Every primitive: valid, closed around its centre with every face wound and lit from outside.
TEST_F(Meshes, PrimitivesAreWoundAndShadedOutwards)
{
    struct Row
    {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        // The expected highest corner; the lowest must be its negative, which also proves the
        // shape is centred on the origin. The capsule's 2.0 is its whole height with the caps
        // included, so half of it is 1.0.
        glm::vec3 halfExtent;
    };
    for (const Row& row : {Row{"box", PrimitiveMeshes::Box({1.0f, 2.0f, 3.0f}), {0.5f, 1.0f, 1.5f}},
                           Row{"sphere", PrimitiveMeshes::Sphere(0.5f), glm::vec3(0.5f)},
                           Row{"cylinder", PrimitiveMeshes::Cylinder(0.5f, 2.0f), {0.5f, 1.0f, 0.5f}},
                           Row{"cone", PrimitiveMeshes::Cone(0.5f, 1.0f), {0.5f, 0.5f, 0.5f}},
                           Row{"capsule", PrimitiveMeshes::Capsule(0.5f, 2.0f), {0.5f, 1.0f, 0.5f}}})
    {
        SCOPED_TRACE(row.name);
        const Mesh& mesh = *row.mesh;
        ASSERT_FALSE(mesh.Validate()) << *mesh.Validate();
        // Validate accepts a mesh with no triangles and no normals, so both are ruled out here
        // before the loops index into them.
        ASSERT_FALSE(mesh.indices().empty());
        ASSERT_EQ(mesh.normals().size(), mesh.positions().size());
        glm::vec3 lowest(1e9f);
        glm::vec3 highest(-1e9f);
        for (const glm::vec3& p : mesh.positions())
        {
            lowest = glm::min(lowest, p);
            highest = glm::max(highest, p);
        }
        EXPECT_NEAR(glm::distance(highest, row.halfExtent), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(lowest, -row.halfExtent), 0.0f, 1e-5f);
        int checked = 0;
        for (size_t i = 0; i < mesh.indices().size(); i += 3)
        {
            const uint32_t a = mesh.indices()[i];
            const uint32_t b = mesh.indices()[i + 1];
            const uint32_t c = mesh.indices()[i + 2];
            const glm::vec3 face =
                glm::cross(mesh.positions()[b] - mesh.positions()[a], mesh.positions()[c] - mesh.positions()[a]);
            // The length of the cross product is twice the triangle's area. A triangle with two
            // equal corners gives zero, and then the direction checks below would mean nothing.
            ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << i / 3 << " has no area";
            const glm::vec3 centroid = (mesh.positions()[a] + mesh.positions()[b] + mesh.positions()[c]) / 3.0f;
            // These shapes are convex and contain the origin, so the vector from the origin to a
            // triangle's centroid points outwards. A face wound the wrong way gives a negative
            // product.
            ASSERT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
            for (uint32_t corner : {a, b, c})
            {
                // A smooth normal may differ from the face's own direction but must stay within 90
                // degrees of it.
                ASSERT_GT(glm::dot(mesh.normals()[corner], face), 0.0f) << "triangle " << i / 3;
                ASSERT_NEAR(glm::length(mesh.normals()[corner]), 1.0f, 1e-5f);
            }
            ++checked;
        }
        // Guards against a shape with hardly any triangles; a box has at least 12.
        EXPECT_GT(checked, 10);
    }
}

// The outward test of the closed shapes can't serve here: the plane lies in y = 0 through the
// origin, so the product of face and centroid would be 0. The sign of the cross product's y is
// checked instead.
TEST_F(Meshes, ThePlaneFacesUp)
{
    const std::shared_ptr<Mesh> plane = PrimitiveMeshes::Plane(4.0f, 2.0f);

    ASSERT_EQ(plane->indices().size(), 6u);
    for (size_t i = 0; i < 6; i += 3)
    {
        const glm::vec3& a = plane->positions()[plane->indices()[i]];
        const glm::vec3& b = plane->positions()[plane->indices()[i + 1]];
        const glm::vec3& c = plane->positions()[plane->indices()[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    for (const glm::vec3& p : plane->positions())
    {
        // The first argument of Plane is the whole extent along x and the second along z, so 4 by
        // 2 puts the corners at x = ±2 and z = ±1.
        EXPECT_EQ(std::abs(p.x), 2.0f);
        EXPECT_EQ(std::abs(p.z), 1.0f);
        EXPECT_EQ(p.y, 0.0f);
    }
}

} // namespace
