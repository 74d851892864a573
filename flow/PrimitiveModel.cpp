/*
 * Builds a primitive mesh and a lit material from the authored shape, size and colour, and hands
 * them to the renderer or to an entity. Awake builds them for live objects; Convert puts them into
 * a RenderMesh, building first if there is no mesh yet.
 */
#include "flow/PrimitiveModel.h"

#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderMesh.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <memory>

namespace
{

std::shared_ptr<Engine::Mesh> MakeMesh(PrimitiveShape shape, glm::vec3 size)
{
    namespace Shapes = Engine::PrimitiveMeshes;
    // The round shapes take their radius from size.x alone: a size.x of 3 gives 1.5, and size.z is
    // ignored.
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
    // With size.x 2 and size.y 1 the height passed on is 2, not 1.
    case PrimitiveShape::Capsule:
        // A capsule is never shorter than its own width.
        return Shapes::Capsule(radius, std::max(size.y, size.x));
    }
    // Reached only by a value outside the enum; Build then sets a null mesh.
    return nullptr;
}

} // namespace

void PrimitiveModel::Awake()
{
    Build();
}

void PrimitiveModel::Build()
{
    SetMesh(MakeMesh(shape, size));
    SetSharedMaterial(std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, color, gameObject().name()));
}

void PrimitiveModel::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                             Engine::GameObjectConversionSystem& conversionSystem)
{
    // Here the object draws itself, so a RenderMesh as well would draw the part twice.
    if (conversionSystem.InjectsGameObjects())
    {
        return;
    }
    // Template objects never wake, so the mesh is made here for them.
    if (!mesh())
    {
        Build();
    }
    dstManager.Add(entity, Engine::RenderMesh{mesh(), sharedMaterial()});
}
