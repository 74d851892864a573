#pragma once

// Internal to engine/nav: the Recast half of building a navigation mesh.
#include "engine/nav/NavMeshBuildInput.h"

#include <optional>

namespace Engine
{

// Detour tile data, allocated with Detour's allocator (Detour frees it when the mesh owns it).
struct NavTileData
{
    unsigned char* data = nullptr;
    int size = 0;
};

// Voxelises the geometry and turns it into one Detour tile. Failures are logged (naming the stage) and
// give nothing. The input must pass FindProblem().
std::optional<NavTileData> BuildNavTile(const NavMeshBuildInput& input);

} // namespace Engine
