/*
 * Turns checked level geometry into one Detour tile by running Recast's stages in a fixed order.
 * BuildNavTile converts the settings to cell units and refuses grids that are empty or too large,
 * then passes the heightfield, compact heightfield, polygon mesh and detail mesh from stage to
 * stage. Each stage reads what the one before it filled in, logs its own failure and ends the
 * build by returning false. CreateTile finally packs the polygons for Detour, and the intermediate
 * buffers are released on every way out.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/core/Log.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <string_view>
#include <vector>

namespace Engine
{

namespace
{

// Beyond this many cells on a side one tile gets too big for Detour's 16-bit vertex coordinates.
constexpr int kMaxCellsPerSide = 4096;

// Passes Recast's own warnings and errors on to the game's log.
class LogContext : public rcContext
{
protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override
    {
        // The view takes its size from the length Recast passes, and progress messages match
        // neither branch, so they are dropped.
        const std::string_view text(message, static_cast<size_t>(length));
        if (category == RC_LOG_ERROR)
        {
            Log::Error(Format("NavMesh::Build: {0}", {text}));
        }
        else if (category == RC_LOG_WARNING)
        {
            Log::Warning(Format("NavMesh::Build: {0}", {text}));
        }
    }
};

// Overload resolution picks the matching Recast free function for each type, so one deleter serves
// all the buffers and an early return frees them.
struct RecastDeleter
{
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// The stage completes the sentence "could not ...". Returning false lets a stage log and leave in
// one statement.
bool Fail(const char* stage)
{
    Log::Error(Format("NavMesh::Build: could not {0}", {stage}));
    return false;
}

// Converts metres to whole cells. It divides by the cell sizes and reads vertices[0], so it needs
// positive sizes and at least one vertex, both of which FindProblem ensures.
rcConfig MakeConfig(const NavMeshBuildInput& input)
{
    const NavMeshBuildSettings& s = input.settings;
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    // Height and radius round up and climb rounds down, so rounding never makes the agent smaller
    // or a better climber than asked. With the defaults the height is 20 cells and the climb 4,
    // while the radius of 0.5 / 0.2 = 2.5 becomes 3 cells, or 0.6 m.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    config.maxSimplificationError = s.edgeMaxError;
    // The settings give a region's width in cells but Recast compares areas, hence the squares: 8
    // becomes 64 cells and 20 becomes 400.
    config.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    config.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Spacing under 0.9 cells becomes 0, which turns height sampling off; the default of 6 cells
    // gives 1.2 m.
    config.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    config.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    // Recast reads the vertices as a flat float array, three per vertex. The grid covers their
    // bounds, with width along x and height along z.
    rcCalcBounds(&input.vertices[0].x, static_cast<int>(input.vertices.size()), config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Ground counts as walkable where it is flat enough, seen from either side: content may wind its
// triangles either way, and only Recast cares. Obstacles are never walkable.
std::vector<unsigned char> TriangleAreas(const NavMeshBuildInput& input)
{
    // The y part of a unit normal is the cosine of the slope. For a 45 degree limit minUp is about
    // 0.707, so a 30 degree slope (0.866) passes.
    const float minUp = std::cos(input.settings.agentMaxSlopeDegrees * 3.14159265f / 180.0f);
    std::vector<unsigned char> areas(input.kinds.size(), RC_NULL_AREA);
    for (size_t t = 0; t < input.kinds.size(); ++t)
    {
        if (input.kinds[t] != NavGeometry::Ground)
        {
            continue;
        }
        const glm::vec3& a = input.vertices[input.indices[3 * t]];
        const glm::vec3 normal =
            glm::cross(input.vertices[input.indices[3 * t + 1]] - a, input.vertices[input.indices[3 * t + 2]] - a);
        const float length = glm::length(normal);
        // A triangle without area has no normal; testing the length first avoids dividing by zero
        // and leaves it unwalkable.
        if (length > 0.0f && std::abs(normal.y) / length > minUp)
        {
            areas[t] = RC_WALKABLE_AREA;
        }
    }
    return areas;
}

// Steps 1-2: rasterise the triangles into a voxel heightfield and drop spans agents cannot stand on.
bool Rasterise(rcContext& ctx, const rcConfig& config, const NavMeshBuildInput& input, rcHeightfield& solid)
{
    if (!rcCreateHeightfield(&ctx, solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch))
    {
        return Fail("create the heightfield");
    }
    // Recast takes signed indices, so the unsigned ones are copied.
    const std::vector<int> triangles(input.indices.begin(), input.indices.end());
    const std::vector<unsigned char> areas = TriangleAreas(input);
    if (!rcRasterizeTriangles(&ctx, &input.vertices[0].x, static_cast<int>(input.vertices.size()), triangles.data(),
                              areas.data(), static_cast<int>(areas.size()), solid, config.walkableClimb))
    {
        return Fail("rasterise the triangles");
    }
    // This filter can make spans walkable while the next two only take that away, so it runs first
    // and whatever it restores must still pass the ledge and headroom checks.
    rcFilterLowHangingWalkableObstacles(&ctx, config.walkableClimb, solid);
    rcFilterLedgeSpans(&ctx, config.walkableHeight, config.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&ctx, config.walkableHeight, solid);
    return true;
}

// Steps 3-4: keep the walkable surface, shrink it by the agent radius and split it into regions.
bool Partition(rcContext& ctx, const rcConfig& config, rcHeightfield& solid, rcCompactHeightfield& compact)
{
    if (!rcBuildCompactHeightfield(&ctx, config.walkableHeight, config.walkableClimb, solid, compact))
    {
        return Fail("build the compact heightfield");
    }
    // Eroding before the regions are built keeps the polygons where the agent's centre may be, so
    // later path queries can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, config.walkableRadius, compact))
    {
        return Fail("erode the walkable area by the agent radius");
    }
    // The regions are grown from the distance field, so it has to come first. The border size is 0
    // because a single tile has no neighbours to overlap.
    if (!rcBuildDistanceField(&ctx, compact) ||
        !rcBuildRegions(&ctx, compact, 0, config.minRegionArea, config.mergeRegionArea))
    {
        return Fail("split the walkable area into regions");
    }
    return true;
}

// Steps 5-6: trace region borders and turn them into convex polygons with a height detail mesh.
bool Polygonise(rcContext& ctx, const rcConfig& config, rcCompactHeightfield& compact, rcPolyMesh& mesh,
                rcPolyMeshDetail& detail)
{
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
    {
        return Fail("trace the region contours");
    }
    if (!rcBuildPolyMesh(&ctx, *contours, config.maxVertsPerPoly, mesh))
    {
        return Fail("build the polygon mesh");
    }
    // An empty mesh is not an error to Recast, so it is caught here, where the log can name the
    // likely cause.
    if (mesh.npolys == 0)
    {
        Log::Error("NavMesh::Build: the geometry has no walkable area large enough for the agent");
        return false;
    }
    if (!rcBuildPolyMeshDetail(&ctx, mesh, compact, config.detailSampleDist, config.detailSampleMaxError, detail))
    {
        return Fail("build the detail mesh");
    }
    return true;
}

// Step 7: hand the polygons to Detour. A span's top lies one cell above the ground it was rasterised
// from, so everything is lowered by one cell height: flat ground at y = 0 gives a mesh at y = 0.
std::optional<NavTileData> CreateTile(const NavMeshBuildSettings& s, rcPolyMesh& mesh, rcPolyMeshDetail& detail)
{
    // Recast leaves the polygon flags at zero for the caller to fill in.
    for (int i = 0; i < mesh.npolys; ++i)
    {
        mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? 1 : 0; // a zero flag is never found by queries
    }
    // Only y is lowered, and on a copy, so the detail mesh stays as Recast built it.
    std::vector<float> detailVertices(detail.verts, detail.verts + 3 * detail.nverts);
    for (int i = 0; i < detail.nverts; ++i)
    {
        detailVertices[3 * i + 1] -= mesh.ch;
    }
    // Fields not set below stay zero: the tile sits at grid position 0, 0 and has no off-mesh
    // connections.
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detailVertices.data();
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour wants the agent's size in metres, so these come from the settings and not from the
    // rounded cell counts.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    // Polygon vertices are stored as cell offsets from bmin, so moving the bounds moves them.
    // Detail vertices hold world positions and were lowered separately; both shifts must stay
    // equal.
    params.bmin[1] -= mesh.ch;
    params.bmax[1] -= mesh.ch;
    params.cs = mesh.cs;
    params.ch = mesh.ch;
    params.buildBvTree = true;

    NavTileData tile;
    // On success the caller owns the data, as NavTileData has no destructor to free it.
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size))
    {
        Fail("create the Detour mesh data (too many vertices for one tile?)");
        return std::nullopt;
    }
    return tile;
}

} // namespace

std::optional<NavTileData> BuildNavTile(const NavMeshBuildInput& input)
{
    LogContext ctx;
    const rcConfig config = MakeConfig(input);
    // Checked before anything is allocated. At 0.2 m per cell the limit is about 819 m a side; a
    // level thinner than half a cell along x or z rounds to 0 cells and is refused as well.
    if (config.width <= 0 || config.height <= 0 || config.width > kMaxCellsPerSide || config.height > kMaxCellsPerSide)
    {
        Log::Error(
            Format("NavMesh::Build: the level spans {0} x {1} cells; raise cellSize to stay within {2}",
                   {std::to_string(config.width), std::to_string(config.height), std::to_string(kMaxCellsPerSide)}));
        return std::nullopt;
    }
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!solid || !compact || !mesh || !detail)
    {
        Fail("allocate the build buffers");
        return std::nullopt;
    }
    // The short-circuit keeps a stage from running on the output of a failed one, which has
    // already logged the reason.
    if (!Rasterise(ctx, config, input, *solid) || !Partition(ctx, config, *solid, *compact) ||
        !Polygonise(ctx, config, *compact, *mesh, *detail))
    {
        return std::nullopt;
    }
    return CreateTile(input.settings, *mesh, *detail);
}

} // namespace Engine
