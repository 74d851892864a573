#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{

// Triangle mesh data on the CPU: positions, optional normals and texture coordinates (one per position, or
// none), and indices, three per triangle. Meshes are shared as std::shared_ptr<Mesh>; the renderer uploads a
// copy to the GPU the first time it draws one and again after any change, so a mesh built or edited at run
// time needs no upload call.
//
// Winding: a triangle is seen from the side where its corners run clockwise (x right, y up, looking along
// +z), which is the side its computed normal points to: normal = cross(b - a, c - a).
class Mesh
{
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<glm::vec3>& positions() const { return _positions; }
    const std::vector<glm::vec3>& normals() const { return _normals; }
    const std::vector<glm::vec2>& uvs() const { return _uvs; }
    const std::vector<uint32_t>& indices() const { return _indices; }

    void SetPositions(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUVs(std::vector<glm::vec2> uvs);
    void SetIndices(std::vector<uint32_t> indices);
    // Empties every array.
    void Clear();

    // Smooth normals: each vertex gets the normalised sum of the (area-weighted) normals of the triangles
    // that use it. Vertices that no triangle uses, or whose triangles are degenerate, get (0, 1, 0). Requires
    // valid indices (see Validate); with invalid ones the normals are left as they were.
    void RecalculateNormals();

    // What is wrong with the data, or nothing when it can be drawn: the index count must be a multiple of
    // three, every index must name a position, and normals and texture coordinates must be absent or one per
    // position. The renderer refuses to draw an invalid mesh and logs this text.
    std::optional<std::string> Validate() const;

    // Rises with every change; the renderer re-uploads when it differs from the version it drew.
    uint64_t version() const { return _version; }

private:
    // The index part of Validate: whole triangles, every index naming a position.
    std::optional<std::string> IndexError() const;

    std::string _name;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uvs;
    std::vector<uint32_t> _indices;
    uint64_t _version = 0;
};

} // namespace Engine
