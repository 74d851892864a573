#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Engine
{

// The level's navigation mesh as a scene object: the level fills `geometry` (its ground and static
// obstacles, and the agent size in its settings) before the object wakes, and the mesh is built when it
// wakes, i.e. when the level loads. A level authored in content names its geometry instead: a flat ground
// of `groundHalfSize` centred on the surface's object (none when zero), and the `obstacles` roots, whose
// colliders (PhysicsShapeAuthoring, triggers left out) on themselves and their children block the agents as
// boxes of the collider's extent. These are read when the surface wakes, before the obstacles' own
// conversion removes their objects, and only when `geometry` holds no triangles yet.
// NavMeshAgents walk the current surface: the latest one that woke (a
// scene has one); there is none once it is destroyed. A failed build is logged; agents then stand still.
class NavMeshSurface final : public Behaviour
{
public:
    NavMeshBuildInput geometry;
    glm::vec2 groundHalfSize{0.0f};
    std::vector<Ref<Transform>> obstacles;

    OUTPOST_FIELDS(NavMeshSurface, OUTPOST_FIELD(groundHalfSize), OUTPOST_FIELD(obstacles));

    // The surface agents walk on, or nullptr when there is none.
    static NavMeshSurface* Current();

    // Builds the mesh from `geometry` again (after the level changed it). On failure the error is logged
    // and the mesh built before, if any, stays in use; returns whether the build succeeded.
    bool BuildNavMesh();

    const NavMesh& navMesh() const { return _mesh; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Fills `geometry` from the authored ground and obstacles.
    void CollectAuthoredGeometry();

    NavMesh _mesh;
};

} // namespace Engine
