#include "engine/render/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::PrimitiveMeshes
{

namespace
{

// Collects vertices and triangles, then hands them to a Mesh.
struct MeshBuilder
{
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv)
    {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

    // Corners clockwise as seen from the side the quad faces: top-left, top-right, bottom-right, bottom-left.
    void Quad(uint32_t topLeft, uint32_t topRight, uint32_t bottomRight, uint32_t bottomLeft)
    {
        Triangle(topLeft, topRight, bottomRight);
        Triangle(topLeft, bottomRight, bottomLeft);
    }

    // A flat rectangle centred on `centre`, facing `normal`, with half extents along `right` and `up` as seen
    // from the front (right = cross(normal, up)).
    void Face(glm::vec3 centre, glm::vec3 normal, glm::vec3 up, glm::vec2 halfSize)
    {
        const glm::vec3 u = glm::cross(normal, up) * halfSize.x;
        const glm::vec3 v = up * halfSize.y;
        const uint32_t topLeft = Vertex(centre - u + v, normal, {0.0f, 1.0f});
        const uint32_t topRight = Vertex(centre + u + v, normal, {1.0f, 1.0f});
        const uint32_t bottomRight = Vertex(centre + u - v, normal, {1.0f, 0.0f});
        const uint32_t bottomLeft = Vertex(centre - u - v, normal, {0.0f, 0.0f});
        Quad(topLeft, topRight, bottomRight, bottomLeft);
    }

    std::shared_ptr<Mesh> Build(std::string name)
    {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetIndices(std::move(indices));
        return mesh;
    }
};

// One ring of a surface of revolution about Y: its height, its radius and the normal of the profile there as
// (radial part, vertical part).
struct ProfileRow
{
    float y;
    float radius;
    glm::vec2 normal;
};

// Sweeps rows (top to bottom) around the Y axis. The seam column is doubled so texture coordinates wrap
// cleanly. A ring of radius 0 (a pole or a tip) gets one triangle per segment instead of a quad.
void Lathe(MeshBuilder& builder, const std::vector<ProfileRow>& rows, int segments)
{
    const uint32_t first = static_cast<uint32_t>(builder.positions.size());
    const uint32_t columns = static_cast<uint32_t>(segments) + 1;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const ProfileRow& row = rows[i];
        const float v = 1.0f - static_cast<float>(i) / static_cast<float>(rows.size() - 1);
        for (uint32_t j = 0; j < columns; ++j)
        {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float angle = u * glm::two_pi<float>();
            const glm::vec3 radial(std::cos(angle), 0.0f, std::sin(angle));
            const glm::vec3 normal = glm::normalize(radial * row.normal.x + glm::vec3(0.0f, row.normal.y, 0.0f));
            builder.Vertex(radial * row.radius + glm::vec3(0.0f, row.y, 0.0f), normal, {u, v});
        }
    }
    for (uint32_t i = 0; i + 1 < rows.size(); ++i)
    {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
        {
            // Growing angle runs to the viewer's right on the outside, rows run downwards.
            const uint32_t topLeft = first + i * columns + j;
            const uint32_t topRight = topLeft + 1;
            const uint32_t bottomLeft = topLeft + columns;
            const uint32_t bottomRight = bottomLeft + 1;
            if (rows[i].radius > 0.0f)
            {
                builder.Triangle(topLeft, topRight, bottomRight);
            }
            if (rows[i + 1].radius > 0.0f)
            {
                builder.Triangle(topLeft, bottomRight, bottomLeft);
            }
        }
    }
}

// A flat disc at height y, facing up or down.
void Disc(MeshBuilder& builder, float y, float radius, bool facingUp, int segments)
{
    const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    const uint32_t centre = builder.Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(builder.positions.size());
    for (int j = 0; j <= segments; ++j)
    {
        const float angle = static_cast<float>(j) / static_cast<float>(segments) * glm::two_pi<float>();
        const glm::vec2 circle(std::cos(angle), std::sin(angle));
        builder.Vertex({circle.x * radius, y, circle.y * radius}, normal, circle * 0.5f + 0.5f);
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
    {
        // Seen from above the angle grows anticlockwise, so an upward disc takes its rim backwards.
        if (facingUp)
        {
            builder.Triangle(centre, first + j + 1, first + j);
        }
        else
        {
            builder.Triangle(centre, first + j, first + j + 1);
        }
    }
}

// The rows of a hemisphere-like arc from angle `from` to `to` (0 at the top pole, pi at the bottom).
void AppendArc(std::vector<ProfileRow>& rows, float radius, float centreY, float from, float to, int steps)
{
    for (int k = 0; k <= steps; ++k)
    {
        const float theta = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        // The poles are exactly on the axis, so they count as tips.
        const bool pole = theta <= 0.0f || theta >= glm::pi<float>();
        const float sine = pole ? 0.0f : std::sin(theta);
        rows.push_back({centreY + radius * std::cos(theta), radius * sine, {sine, std::cos(theta)}});
    }
}

} // namespace

std::shared_ptr<Mesh> Box(glm::vec3 size)
{
    const glm::vec3 half = size * 0.5f;
    MeshBuilder builder;
    const glm::vec3 x(1.0f, 0.0f, 0.0f);
    const glm::vec3 y(0.0f, 1.0f, 0.0f);
    const glm::vec3 z(0.0f, 0.0f, 1.0f);
    builder.Face(-z * half.z, -z, y, {half.x, half.y}); // front (faces the default camera)
    builder.Face(z * half.z, z, y, {half.x, half.y});   // back
    builder.Face(x * half.x, x, y, {half.z, half.y});
    builder.Face(-x * half.x, -x, y, {half.z, half.y});
    builder.Face(y * half.y, y, z, {half.x, half.z});
    builder.Face(-y * half.y, -y, -z, {half.x, half.z});
    return builder.Build("Box");
}

std::shared_ptr<Mesh> Plane(float width, float depth)
{
    MeshBuilder builder;
    builder.Face(glm::vec3(0.0f), {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {width * 0.5f, depth * 0.5f});
    return builder.Build("Plane");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings)
{
    MeshBuilder builder;
    std::vector<ProfileRow> rows;
    AppendArc(rows, radius, 0.0f, 0.0f, glm::pi<float>(), std::max(rings, 2));
    Lathe(builder, rows, std::max(segments, 3));
    return builder.Build("Sphere");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    MeshBuilder builder;
    Lathe(builder, {{half, radius, {1.0f, 0.0f}}, {-half, radius, {1.0f, 0.0f}}}, segments);
    Disc(builder, half, radius, true, segments);
    Disc(builder, -half, radius, false, segments);
    return builder.Build("Cylinder");
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    // The side's outward normal leans up by the slope: (height, radius) in (radial, vertical).
    const glm::vec2 slant = glm::normalize(glm::vec2(height, radius));
    MeshBuilder builder;
    Lathe(builder, {{half, 0.0f, slant}, {-half, radius, slant}}, segments);
    Disc(builder, -half, radius, false, segments);
    return builder.Build("Cone");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings)
{
    rings = std::max(rings, 2);
    const float centre = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfileRow> rows;
    AppendArc(rows, radius, centre, 0.0f, glm::half_pi<float>(), rings);
    // The straight middle is the band between the two equators.
    AppendArc(rows, radius, -centre, glm::half_pi<float>(), glm::pi<float>(), rings);
    MeshBuilder builder;
    Lathe(builder, rows, std::max(segments, 3));
    return builder.Build("Capsule");
}

std::shared_ptr<Mesh> OfShape(PrimitiveShape shape, glm::vec3 size)
{
    const float radius = size.x * 0.5f;
    switch (shape)
    {
    case PrimitiveShape::None:
        return nullptr;
    case PrimitiveShape::Box:
        return Box(size);
    case PrimitiveShape::Plane:
        return Plane(size.x, size.z);
    case PrimitiveShape::Sphere:
        return Sphere(radius);
    case PrimitiveShape::Cylinder:
        return Cylinder(radius, size.y);
    case PrimitiveShape::Cone:
        return Cone(radius, size.y);
    case PrimitiveShape::Capsule:
        return Capsule(radius, std::max(size.y, size.x));
    }
    return nullptr;
}

} // namespace Engine::PrimitiveMeshes
