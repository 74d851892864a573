#pragma once

#include "engine/nav/NavMeshBuildInput.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine
{

enum class NavPathStatus
{
    Complete, // ends at the requested end
    Partial,  // the end cannot be reached: ends at the reachable point nearest to it
    Invalid,  // no path: no mesh, or start or end too far from it
};

struct NavPath
{
    std::vector<glm::vec3> corners; // from the start (pulled onto the mesh) to the end, straight between
    NavPathStatus status = NavPathStatus::Invalid;

    // The walking distance along the corners.
    float Length() const;
};

// The walkable surface of a level for agents of one size, on Recast/Detour, built once when the level
// loads. Queries are cheap but not thread-safe (they share one search buffer).
class NavMesh
{
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh from the level geometry. On failure (bad input, nothing walkable) the error is
    // logged and the mesh built before, if any, stays in use.
    bool Build(const NavMeshBuildInput& input);
    bool IsBuilt() const;

    // Goes up by one at every successful build, so agents know their paths belong to an older mesh.
    uint32_t Generation() const;

    // The path from `start` to `end`. Both are first pulled onto the mesh (within the build's snap
    // distance); an end on a part of the mesh the start cannot reach gives a Partial path.
    NavPath FindPath(glm::vec3 start, glm::vec3 end) const;

    // The point of the mesh nearest to `point`, if one lies within `maxDistance`.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    uint32_t _generation = 0;
};

} // namespace Engine
