#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

// What a triangle of the level is to the agents.
enum class NavGeometry : uint8_t
{
    Ground,   // walkable where it is flat enough, from above, whichever way it is wound
    Obstacle, // blocks the agents and is never walked on, not even its top
};

// How finely the level is sampled and what kind of agent walks it. Lengths are metres.
struct NavMeshBuildSettings
{
    float cellSize = 0.2f;   // horizontal sampling step
    float cellHeight = 0.1f; // vertical sampling step
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;         // highest step an agent walks up
    float agentMaxSlopeDegrees = 45.0f; // steepest ground that is still walkable
    float regionMinSize = 8.0f;         // walkable islands smaller than this many cells across are dropped
    float regionMergeSize = 20.0f;      // regions smaller than this many cells across merge with neighbours
    float edgeMaxLength = 12.0f;        // metres along a border before it is split
    float edgeMaxError = 1.3f;          // cells a simplified border may stray from the real one
    float detailSampleDistance = 6.0f;  // cells between height samples of the detail mesh
    float detailSampleMaxError = 1.0f;  // cell heights the detail mesh may stray from the ground
    float snapDistance = 5.0f;          // path ends up to this far from the mesh (per axis) are pulled onto it
};

// The level's static geometry, as triangle soup with a kind per triangle.
struct NavMeshBuildInput
{
    NavMeshBuildSettings settings;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    std::vector<NavGeometry> kinds; // one per triangle

    // Appends triangles (three indices each, into `vertices`) of one kind.
    void AddTriangles(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices, NavGeometry kind);
    // A horizontal walkable rectangle centred on `center`, `halfSize` along X and Z.
    void AddGroundQuad(glm::vec3 center, glm::vec2 halfSize);
    // A solid box; as Ground its top is walkable when an agent can climb onto it.
    void AddBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                NavGeometry kind = NavGeometry::Obstacle);

    // What makes this input unusable (no triangles, an index out of range, a non-finite vertex, a
    // setting that is not positive), or nothing.
    std::optional<std::string> FindProblem() const;
};

} // namespace Engine
