/*
 * Stores the arrays of a mesh and checks them only when asked. The setters move their argument in
 * and raise the version without comparing lengths, so the arrays may disagree while a mesh is
 * being filled. Validate runs IndexError before its own length checks, while RecalculateNormals
 * runs IndexError alone and then publishes its result through SetNormals.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

namespace Engine
{

void Mesh::SetPositions(std::vector<glm::vec3> positions)
{
    _positions = std::move(positions);
    ++_version;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals)
{
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs)
{
    _uvs = std::move(uvs);
    ++_version;
}

void Mesh::SetIndices(std::vector<uint32_t> indices)
{
    _indices = std::move(indices);
    ++_version;
}

void Mesh::Clear()
{
    _positions.clear();
    _normals.clear();
    _uvs.clear();
    _indices.clear();
    ++_version;
}

void Mesh::RecalculateNormals()
{
    // Normals of a stale length are no obstacle here, since they are about to be replaced;
    // Validate would refuse them.
    if (const std::optional<std::string> error = IndexError())
    {
        Log::Error(Format("Mesh \"{0}\": normals not recalculated: {1}", {_name, *error}));
        return;
    }
    // The unnormalised cross product is twice the triangle's area, so large faces weigh more.
    std::vector<glm::vec3> sums(_positions.size(), glm::vec3(0.0f));
    // Adding to i rather than subtracting from the unsigned size keeps an empty index list from
    // wrapping around.
    for (size_t i = 0; i + 2 < _indices.size(); i += 3)
    {
        const glm::vec3& a = _positions[_indices[i]];
        const glm::vec3& b = _positions[_indices[i + 1]];
        const glm::vec3& c = _positions[_indices[i + 2]];
        // Corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1), whose length 1 is twice the area 0.5.
        const glm::vec3 face = glm::cross(b - a, c - a);
        sums[_indices[i]] += face;
        sums[_indices[i + 1]] += face;
        sums[_indices[i + 2]] += face;
    }
    for (glm::vec3& sum : sums)
    {
        const float length = glm::length(sum);
        // The threshold avoids dividing by zero, which also threatens when opposite faces cancel
        // out.
        sum = length > 1e-12f ? sum / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    SetNormals(std::move(sums));
}

std::optional<std::string> Mesh::IndexError() const
{
    if (_indices.size() % 3 != 0)
    {
        return Format("{0} indices is not a whole number of triangles", {std::to_string(_indices.size())});
    }
    for (uint32_t index : _indices)
    {
        // Without positions, even index 0 fails; a wholly empty mesh passes.
        if (index >= _positions.size())
        {
            return Format("index {0} is past the {1} positions",
                          {std::to_string(index), std::to_string(_positions.size())});
        }
    }
    return std::nullopt;
}

std::optional<std::string> Mesh::Validate() const
{
    if (std::optional<std::string> error = IndexError())
    {
        return error;
    }
    if (!_normals.empty() && _normals.size() != _positions.size())
    {
        return Format("{0} normals for {1} positions",
                      {std::to_string(_normals.size()), std::to_string(_positions.size())});
    }
    if (!_uvs.empty() && _uvs.size() != _positions.size())
    {
        return Format("{0} texture coordinates for {1} positions",
                      {std::to_string(_uvs.size()), std::to_string(_positions.size())});
    }
    return std::nullopt;
}

} // namespace Engine
