/*
 * Wraps a single-tile Detour mesh and its query object behind plain glm types. Build prepares a
 * complete new mesh and query before touching the ones in use, then swaps both in and raises the
 * generation. FindPath works in stages: snap both ends to polygons, search for the chain of
 * polygons between them, then pull that chain into straight corners. SamplePosition uses the
 * snapping stage alone. Polygon reference 0 means "none" throughout.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>

namespace Engine
{

namespace
{

constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;

struct DetourDeleter
{
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

} // namespace

float NavPath::Length() const
{
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i)
    {
        length += glm::distance(corners[i - 1], corners[i]);
    }
    return length;
}

struct NavMesh::Impl
{
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh;
    // Declared after the mesh so that it is destroyed first: the query keeps a raw pointer to the
    // mesh.
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query;
    dtQueryFilter filter; // every polygon with a flag, all at the same cost
    float snapDistance = 0.0f;

    struct Snapped
    {
        dtPolyRef polygon = 0;
        glm::vec3 point{0.0f};
    };

    // The nearest polygon within a box of `halfExtent` around `point`, and the nearest point on it.
    Snapped Snap(glm::vec3 point, float halfExtent) const
    {
        Snapped snapped;
        const float extents[3] = {halfExtent, halfExtent, halfExtent};
        // Detour reads and writes three consecutive floats through these pointers. An empty box
        // still counts as success and leaves the polygon at 0, which is why callers test the
        // polygon.
        const dtStatus status = query->findNearestPoly(&point.x, extents, &filter, &snapped.polygon, &snapped.point.x);
        if (dtStatusFailed(status))
        {
            snapped.polygon = 0;
        }
        return snapped;
    }

    std::vector<glm::vec3> StraightPath(glm::vec3 from, glm::vec3 to, const dtPolyRef* polygons, int count) const
    {
        // Three floats per corner. When Detour rejects the input the count stays 0, and FindPath
        // reports the empty list as Invalid.
        std::array<float, 3 * kMaxCorners> points{};
        int cornerCount = 0;
        query->findStraightPath(&from.x, &to.x, polygons, count, points.data(), nullptr, nullptr, &cornerCount,
                                kMaxCorners, 0);
        std::vector<glm::vec3> corners;
        corners.reserve(static_cast<size_t>(cornerCount));
        for (int i = 0; i < cornerCount; ++i)
        {
            corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
        }
        return corners;
    }
};

NavMesh::NavMesh() : _impl(std::make_unique<Impl>()) {}

NavMesh::~NavMesh() = default;

bool NavMesh::Build(const NavMeshBuildInput& input)
{
    if (const auto problem = input.FindProblem())
    {
        Log::Error(Format("NavMesh::Build: input refused: {0}", {*problem}));
        return false;
    }
    const std::optional<NavTileData> tile = BuildNavTile(input);
    if (!tile)
    {
        return false;
    }
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh takes ownership of the tile data, but only once init
    // succeeds. Until then the data is still ours, so this branch frees it; later failures must
    // not, because destroying the mesh does.
    if (!mesh || dtStatusFailed(mesh->init(tile->data, tile->size, DT_TILE_FREE_DATA)))
    {
        dtFree(tile->data);
        Log::Error("NavMesh::Build: Detour refused the mesh data");
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query(dtAllocNavMeshQuery());
    // The query stores this raw pointer. Moving the unique_ptr into _impl below leaves the mesh at
    // the same address, so the pointer stays valid.
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes)))
    {
        Log::Error("NavMesh::Build: could not set up path queries");
        return false;
    }
    _impl->query = std::move(query); // the old query refers to the old mesh: replace it first
    _impl->mesh = std::move(mesh);
    _impl->snapDistance = input.settings.snapDistance;
    ++_generation;
    return true;
}

bool NavMesh::IsBuilt() const
{
    return _impl->mesh != nullptr;
}

uint32_t NavMesh::Generation() const
{
    return _generation;
}

NavPath NavMesh::FindPath(glm::vec3 start, glm::vec3 end) const
{
    NavPath path;
    // Each early return hands back the default path: no corners, status Invalid.
    if (!IsBuilt() || !Math::IsFinite(start) || !Math::IsFinite(end))
    {
        return path;
    }
    const Impl::Snapped from = _impl->Snap(start, _impl->snapDistance);
    const Impl::Snapped to = _impl->Snap(end, _impl->snapDistance);
    if (from.polygon == 0 || to.polygon == 0)
    {
        return path;
    }
    std::array<dtPolyRef, kMaxPathPolygons> polygons{};
    int count = 0;
    const dtStatus status = _impl->query->findPath(from.polygon, to.polygon, &from.point.x, &to.point.x, &_impl->filter,
                                                   polygons.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0)
    {
        return path;
    }
    // Unreachable ends still succeed, flagged partial, with the polygons up to the nearest one reached.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polygons[count - 1] != to.polygon;
    // On a partial path the wanted end lies outside the polygons found, so the goal becomes the
    // point of the last polygon closest to it.
    glm::vec3 goal = to.point;
    if (partial)
    {
        _impl->query->closestPointOnPoly(polygons[count - 1], &to.point.x, &goal.x, nullptr);
    }
    path.corners = _impl->StraightPath(from.point, goal, polygons.data(), count);
    path.status = path.corners.empty() ? NavPathStatus::Invalid
                  : partial            ? NavPathStatus::Partial
                                       : NavPathStatus::Complete;
    return path;
}

std::optional<glm::vec3> NavMesh::SamplePosition(glm::vec3 point, float maxDistance) const
{
    if (!IsBuilt() || !Math::IsFinite(point) || !(maxDistance >= 0.0f))
    {
        return std::nullopt;
    }
    const Impl::Snapped snapped = _impl->Snap(point, maxDistance);
    // Snap searches a box, which reaches further than maxDistance towards its corners. With a
    // maxDistance of 1, a hit offset by 0.8 on two axes is about 1.13 away and is dropped here.
    if (snapped.polygon == 0 || glm::distance(snapped.point, point) > maxDistance)
    {
        return std::nullopt;
    }
    return snapped.point;
}

} // namespace Engine
