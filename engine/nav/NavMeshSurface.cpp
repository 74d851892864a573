/*
 * Waking registers the surface in one slot shared by the whole process, gathers authored ground
 * and obstacles if no triangles were supplied, then builds the mesh. The gathered triangles stay
 * in `geometry`, so a later BuildNavMesh reuses them and does not look at the scene objects again.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsShapeAuthoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine
{

namespace
{

Ref<NavMeshSurface>& CurrentSurface()
{
    static Ref<NavMeshSurface> current;
    return current;
}

} // namespace

NavMeshSurface* NavMeshSurface::Current()
{
    return CurrentSurface().Get();
}

bool NavMeshSurface::BuildNavMesh()
{
    if (_mesh.Build(geometry))
    {
        return true;
    }
    Log::Error(Format("NavMeshSurface on \"{0}\": the navigation mesh could not be built{1}",
                      {gameObject().name(), _mesh.IsBuilt() ? "; the previous mesh stays in use" : ""}));
    return false;
}

void NavMeshSurface::Awake()
{
    if (NavMeshSurface* previous = Current())
    {
        Log::Warning(Format("NavMeshSurface on \"{0}\" replaces the one on \"{1}\" as the surface agents walk",
                            {gameObject().name(), previous->gameObject().name()}));
    }
    // Registered before the build, so this surface replaces the previous one even when its own
    // build fails.
    CurrentSurface() = Ref<NavMeshSurface>(this);
    if (geometry.indices.empty())
    {
        CollectAuthoredGeometry();
    }
    BuildNavMesh();
}

void NavMeshSurface::CollectAuthoredGeometry()
{
    // Both half sizes must be positive. The quad takes only the object's position, so its rotation
    // and scale have no effect.
    if (groundHalfSize.x > 0.0f && groundHalfSize.y > 0.0f)
    {
        geometry.AddGroundQuad(transform().position(), groundHalfSize);
    }
    for (const Ref<Transform>& root : obstacles)
    {
        const Transform* rootTransform = root.Get();
        if (rootTransform == nullptr)
        {
            Log::Error(Format("NavMeshSurface on \"{0}\": an obstacle root is missing; it does not block the agents",
                              {gameObject().name()}));
            continue;
        }
        for (const PhysicsShapeAuthoring* shape :
             rootTransform->gameObject().GetComponentsInChildren<PhysicsShapeAuthoring>(true))
        {
            if (shape->isTrigger)
            {
                continue;
            }
            // Spheres and capsules block as the box around them: agents keep a little more room than needed.
            const Transform& place = shape->transform();
            const glm::vec3 scale = place.lossyScale();
            // Full widths, halved below: a capsule of size (1, 2, 5) at scale 1 ignores the 5 and
            // gives half extents (0.5, 1, 0.5).
            const glm::vec3 extent =
                shape->shape == PhysicsShapeType::Box
                    ? shape->size
                    : glm::vec3(shape->size.x, shape->shape == PhysicsShapeType::Sphere ? shape->size.x : shape->size.y,
                                shape->size.x);
            const glm::quat rotation = place.rotation();
            // The centre offset is local, so it is scaled, then rotated, before the position is
            // added.
            geometry.AddBox(place.position() + rotation * (shape->center * scale), extent * scale * 0.5f, rotation);
        }
    }
}

void NavMeshSurface::OnDestroy()
{
    // A surface already replaced must not clear its successor's registration.
    if (Current() == this)
    {
        CurrentSurface() = Ref<NavMeshSurface>();
    }
}

} // namespace Engine
