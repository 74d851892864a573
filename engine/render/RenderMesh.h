#pragma once

#include <memory>

namespace Engine
{

class Material;
class Mesh;

// Draws a mesh at the entity's LocalToWorld: how pure entities (bullets, coins, hit effects) are seen. The
// mesh and material are shared by every copy of a template. Scene objects kept beside their entities draw
// themselves through their MeshRenderer instead.
struct RenderMesh
{
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

} // namespace Engine
