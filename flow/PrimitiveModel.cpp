#include "flow/PrimitiveModel.h"

#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <memory>

namespace
{

std::shared_ptr<Engine::Mesh> MakeMesh(PrimitiveShape shape, glm::vec3 size)
{
    namespace Shapes = Engine::PrimitiveMeshes;
    const float radius = size.x * 0.5f;
    switch (shape)
    {
    case PrimitiveShape::Box:
        return Shapes::Box(size);
    case PrimitiveShape::Plane:
        return Shapes::Plane(size.x, size.z);
    case PrimitiveShape::Sphere:
        return Shapes::Sphere(radius);
    case PrimitiveShape::Cylinder:
        return Shapes::Cylinder(radius, size.y);
    case PrimitiveShape::Capsule:
        // A capsule is never shorter than its own width.
        return Shapes::Capsule(radius, std::max(size.y, size.x));
    }
    return nullptr;
}

} // namespace

void PrimitiveModel::Awake()
{
    SetMesh(MakeMesh(shape, size));
    SetSharedMaterial(std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, color, gameObject().name()));
}
