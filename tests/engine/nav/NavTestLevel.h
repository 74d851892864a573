#pragma once

#include "engine/nav/NavMesh.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace NavTest
{

using namespace Engine;

// A 20 x 20 m floor at y = 0 with a 4 x 4 x 2 m block in the middle, and, when asked, a 4 x 4 m platform
// 2 m high at x = -7..-3, z = 5..9 whose top is walkable but out of reach.
inline NavMeshBuildInput TestLevel(bool withPlatform = false)
{
    NavMeshBuildInput input;
    input.AddGroundQuad(glm::vec3(0.0f), glm::vec2(10.0f));
    input.AddBox(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(2.0f, 1.0f, 2.0f));
    if (withPlatform)
    {
        input.AddBox(glm::vec3(-5.0f, 1.0f, 7.0f), glm::vec3(2.0f, 1.0f, 2.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                     NavGeometry::Ground);
    }
    return input;
}

// Horizontal distance from `p` to the block's 4 x 4 m footprint (0 inside it).
inline float DistanceToBlock(glm::vec3 p)
{
    const float dx = std::max(std::abs(p.x) - 2.0f, 0.0f);
    const float dz = std::max(std::abs(p.z) - 2.0f, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// The smallest distance to the block along the straight stretches between corners.
inline float ClosestApproachToBlock(const std::vector<glm::vec3>& corners)
{
    float closest = 1e9f;
    for (size_t i = 1; i < corners.size(); ++i)
    {
        for (int s = 0; s <= 100; ++s)
        {
            const glm::vec3 p = corners[i - 1] + (corners[i] - corners[i - 1]) * (float(s) / 100.0f);
            closest = std::min(closest, DistanceToBlock(p));
        }
    }
    return closest;
}

} // namespace NavTest
