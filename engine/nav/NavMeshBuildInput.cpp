/*
 * Collects level geometry as triangle soup and checks it before a navigation mesh is built. Quads
 * and boxes are reduced to corners and indices, and both go through AddTriangles, which keeps
 * vertices, indices and kinds in step. FindProblem then checks the settings, the array sizes, the
 * index range and the vertices, in that order, and reports the first problem it meets.
 */
#include "engine/nav/NavMeshBuildInput.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

#include <cmath>
#include <utility>

namespace Engine
{

namespace
{

bool IsPositive(float value)
{
    // The comparison alone rejects NaN; isfinite is what also rejects positive infinity.
    return std::isfinite(value) && value > 0.0f;
}

std::optional<std::string> FindSettingsProblem(const NavMeshBuildSettings& s)
{
    const struct
    {
        const char* name;
        float value;
    } positives[] = {{"cellSize", s.cellSize},           {"cellHeight", s.cellHeight},
                     {"agentRadius", s.agentRadius},     {"agentHeight", s.agentHeight},
                     {"agentMaxClimb", s.agentMaxClimb}, {"agentMaxSlopeDegrees", s.agentMaxSlopeDegrees},
                     {"edgeMaxError", s.edgeMaxError},   {"snapDistance", s.snapDistance}};
    for (const auto& setting : positives)
    {
        if (!IsPositive(setting.value))
        {
            return Format("setting {0} must be > 0, got {1}", {setting.name, std::to_string(setting.value)});
        }
    }
    // Zero is allowed here because it turns a limit off: an edgeMaxLength of 0, for example,
    // leaves borders unsplit.
    const float nonNegatives[] = {s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.detailSampleDistance,
                                  s.detailSampleMaxError};
    for (const float value : nonNegatives)
    {
        if (!std::isfinite(value) || value < 0.0f)
        {
            return std::string("region, edge and detail settings must be finite and >= 0");
        }
    }
    if (s.agentMaxSlopeDegrees >= 90.0f)
    {
        return std::string("setting agentMaxSlopeDegrees must be below 90");
    }
    return std::nullopt;
}

} // namespace

void NavMeshBuildInput::AddTriangles(std::span<const glm::vec3> newVertices, std::span<const uint32_t> newIndices,
                                     NavGeometry kind)
{
    // Incoming indices count from the start of newVertices, so the old vertex count is taken
    // before the insert and added to each: with 4 vertices present, index 2 becomes 6. The spans
    // must not point into this object's own vectors, whose storage can move as they grow.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
    for (const uint32_t index : newIndices)
    {
        indices.push_back(base + index);
    }
    // Integer division gives a stray index no kind, so the counts disagree or are not a multiple
    // of three and FindProblem rejects the input.
    kinds.insert(kinds.end(), newIndices.size() / 3, kind);
}

void NavMeshBuildInput::AddGroundQuad(glm::vec3 center, glm::vec2 halfSize)
{
    const glm::vec3 corners[] = {
        center + glm::vec3(-halfSize.x, 0.0f, -halfSize.y), center + glm::vec3(-halfSize.x, 0.0f, halfSize.y),
        center + glm::vec3(halfSize.x, 0.0f, halfSize.y), center + glm::vec3(halfSize.x, 0.0f, -halfSize.y)};
    // Two triangles share the diagonal 0-2, and this order makes both normals point up.
    const uint32_t quad[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(corners, quad, NavGeometry::Ground);
}

void NavMeshBuildInput::AddBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, NavGeometry kind)
{
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i)
    {
        // Bits 0, 1 and 2 of the corner number choose the side along x, y and z: corner 5 (binary
        // 101) is +x, -y, +z.
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[i] = center + rotation * (sign * halfExtents);
    }
    // Each face as two triangles; the winding is fixed below so every face turns outwards.
    const uint32_t faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    std::vector<uint32_t> triangles;
    for (const auto& face : faces)
    {
        const glm::vec3 faceCentre =
            (corners[face[0]] + corners[face[1]] + corners[face[2]] + corners[face[3]]) * 0.25f;
        for (int half = 0; half < 2; ++half)
        {
            const uint32_t a = face[0];
            uint32_t b = face[1 + half];
            uint32_t c = face[2 + half];
            const glm::vec3 normal = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
            // A normal pointing towards the box centre means inward winding. Triangle 0, 2, 6 on
            // the -x face has a +x normal, so it becomes 0, 6, 2.
            if (glm::dot(normal, faceCentre - center) < 0.0f)
            {
                std::swap(b, c);
            }
            triangles.insert(triangles.end(), {a, b, c});
        }
    }
    AddTriangles(corners, triangles, kind);
}

std::optional<std::string> NavMeshBuildInput::FindProblem() const
{
    if (auto problem = FindSettingsProblem(settings))
    {
        return problem;
    }
    if (indices.empty() || indices.size() % 3 != 0 || kinds.size() != indices.size() / 3)
    {
        return Format("needs three indices and one kind per triangle, got {0} indices and {1} kinds",
                      {std::to_string(indices.size()), std::to_string(kinds.size())});
    }
    for (const uint32_t index : indices)
    {
        if (index >= vertices.size())
        {
            return Format("index {0} is out of range ({1} vertices)",
                          {std::to_string(index), std::to_string(vertices.size())});
        }
    }
    // Unreferenced vertices are checked too, because the builder takes the level bounds from the
    // whole array.
    for (const glm::vec3& v : vertices)
    {
        if (!Math::IsFinite(v))
        {
            return std::string("a vertex is not finite");
        }
    }
    return std::nullopt;
}

} // namespace Engine
