/*
 * Keeps GPU copies of meshes and font atlases in step with their CPU assets. An Upload call finds
 * the entry by asset address, checks through the weak owner that it belongs to this very asset,
 * and creates or refreshes the GL objects only when needed. Meshes also carry a version, so an
 * edited mesh is filled again into its existing buffers. ReleaseUnused and the destructor both go
 * through Free, which resets the handles to 0, the mark for "nothing allocated".
 */
#include "engine/render/GpuCache.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace Engine::Detail
{

namespace
{

// The layout of the vertex buffer; Fill derives its attribute offsets and stride from this struct,
// so a new field also needs an attribute there.
struct MeshVertex
{
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Same owner: the cached weak handle and the asset share one control block.
template <typename T>
bool SameOwner(const std::weak_ptr<T>& cached, const std::shared_ptr<T>& asset)
{
    // Comparing control blocks works even after the cached asset has expired, and the weak handle
    // keeps that block from being reused, which a plain address comparison could not guarantee.
    return !cached.owner_before(asset) && !asset.owner_before(cached);
}

std::vector<MeshVertex> Interleave(const Mesh& mesh)
{
    // Missing normals face up and missing texture coordinates are 0, so every mesh uses one layout.
    std::vector<MeshVertex> vertices(mesh.positions().size());
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        vertices[i].position = mesh.positions()[i];
        vertices[i].normal = mesh.normals().empty() ? glm::vec3(0.0f, 1.0f, 0.0f) : mesh.normals()[i];
        vertices[i].uv = mesh.uvs().empty() ? glm::vec2(0.0f) : mesh.uvs()[i];
    }
    return vertices;
}

} // namespace

// The entries hold plain GL handles that destroying the maps would not release, so each one is
// freed explicitly.
GpuCache::~GpuCache()
{
    for (auto& [mesh, entry] : _meshes)
    {
        Free(entry);
    }
    for (auto& [font, entry] : _fonts)
    {
        Free(entry);
    }
}

const GpuMesh* GpuCache::Upload(const std::shared_ptr<Mesh>& mesh)
{
    // The mesh must not be null. A first request creates an empty entry, whose empty owner makes
    // it count as fresh.
    MeshEntry& entry = _meshes[mesh.get()];
    const bool fresh = !SameOwner(entry.owner, mesh);
    // Both tests are needed: a new mesh at a reused address may carry the same version number as
    // the old one.
    if (fresh || entry.version != mesh->version())
    {
        if (fresh)
        {
            Free(entry);
            entry.owner = mesh;
        }
        // Recorded before validation, so an invalid mesh is not checked and logged again on every
        // call; drawable stays false until a fill succeeds, which keeps outdated buffers from
        // being drawn.
        entry.version = mesh->version();
        entry.drawable = false;
        if (const std::optional<std::string> error = mesh->Validate())
        {
            Log::Error(Format("Renderer: mesh \"{0}\" is not drawn: {1}", {mesh->name(), *error}));
        }
        else
        {
            Fill(entry, *mesh);
            entry.drawable = entry.gpu.indexCount > 0;
        }
    }
    return entry.drawable ? &entry.gpu : nullptr;
}

uint32_t GpuCache::Upload(const std::shared_ptr<Font>& font)
{
    FontEntry& entry = _fonts[font.get()];
    if (SameOwner(entry.owner, font) && entry.texture != 0)
    {
        return entry.texture;
    }
    // Deletes the texture left by an earlier font at this address, if there was one.
    Free(entry);
    entry.owner = font;
    Gl::glGenTextures(1, &entry.texture);
    Gl::glBindTexture(GL_TEXTURE_2D, entry.texture);
    // Atlas rows are single bytes wide per pixel, not padded to four.
    Gl::glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->atlasWidth(), font->atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font->atlas().data());
    Gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    Gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    Gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return entry.texture;
}

void GpuCache::ReleaseUnused()
{
    ReleaseExpired(_meshes);
    ReleaseExpired(_fonts);
}

template <typename Entries>
void GpuCache::ReleaseExpired(Entries& entries)
{
    for (auto it = entries.begin(); it != entries.end();)
    {
        if (it->second.owner.expired())
        {
            Free(it->second);
            // Erasing invalidates the iterator, so the loop continues from the one returned and
            // advances by itself only when an entry is kept.
            it = entries.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void GpuCache::Fill(MeshEntry& entry, const Mesh& mesh)
{
    GpuMesh& gpu = entry.gpu;
    // Handles are generated once per entry; a later version of the mesh reuses them and replaces
    // the contents.
    if (gpu.vertexArray == 0)
    {
        Gl::glGenVertexArrays(1, &gpu.vertexArray);
        Gl::glGenBuffers(1, &gpu.vertexBuffer);
        Gl::glGenBuffers(1, &gpu.indexBuffer);
    }
    const std::vector<MeshVertex> vertices = Interleave(mesh);
    Gl::glBindVertexArray(gpu.vertexArray);
    Gl::glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    Gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                     GL_STATIC_DRAW);
    // Each attribute captures the array buffer bound at this moment, so the vertex buffer has to
    // be bound first. Locations 0, 1 and 2 are position, normal and texture coordinates.
    Gl::FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    Gl::FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    Gl::FloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    // The index buffer binding is part of the vertex array's state.
    Gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    Gl::glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                     mesh.indices().data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding elsewhere does not alter this mesh's vertex
    // array.
    Gl::glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices().size());
}

void GpuCache::Free(MeshEntry& entry)
{
    GpuMesh& gpu = entry.gpu;
    if (gpu.vertexArray != 0)
    {
        Gl::glDeleteVertexArrays(1, &gpu.vertexArray);
        Gl::glDeleteBuffers(1, &gpu.vertexBuffer);
        Gl::glDeleteBuffers(1, &gpu.indexBuffer);
    }
    gpu = GpuMesh{};
}

void GpuCache::Free(FontEntry& entry)
{
    if (entry.texture != 0)
    {
        Gl::glDeleteTextures(1, &entry.texture);
    }
    entry.texture = 0;
}

} // namespace Engine::Detail
