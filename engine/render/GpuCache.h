#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine
{
class Font;
class Mesh;
} // namespace Engine

namespace Engine::Detail
{

// A mesh as the GPU holds it: one vertex array over interleaved positions, normals and texture coordinates,
// and its indices.
struct GpuMesh
{
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    int indexCount = 0;
};

// The GPU copies of meshes and font atlases, made when first drawn and refreshed when a mesh changes. The
// copies are keyed by the asset's address and remember the asset weakly, so a new asset at a freed address is
// never mistaken for the old one. Requires the GL context to be current while it lives.
class GpuCache
{
public:
    GpuCache() = default;
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;
    ~GpuCache();

    // The uploaded mesh, re-uploaded when the mesh changed since; nullptr for a mesh that fails
    // Mesh::Validate (logged once per version of the mesh) or has no triangles.
    const GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    // The atlas texture of a font.
    uint32_t Upload(const std::shared_ptr<Font>& font);

    // Frees the copies of meshes and fonts that no longer exist.
    void ReleaseUnused();

private:
    struct MeshEntry
    {
        std::weak_ptr<Mesh> owner;
        uint64_t version = 0;
        bool drawable = false;
        GpuMesh gpu;
    };
    struct FontEntry
    {
        std::weak_ptr<Font> owner;
        uint32_t texture = 0;
    };

    static void Fill(MeshEntry& entry, const Mesh& mesh);
    static void Free(MeshEntry& entry);
    static void Free(FontEntry& entry);
    template <typename Entries>
    static void ReleaseExpired(Entries& entries);

    std::unordered_map<const Mesh*, MeshEntry> _meshes;
    std::unordered_map<const Font*, FontEntry> _fonts;
};

} // namespace Engine::Detail
