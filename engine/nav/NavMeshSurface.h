#pragma once

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/scene/Behaviour.h"

namespace Engine
{

// The level's navigation mesh as a scene object: the level fills `geometry` (its ground and static
// obstacles, and the agent size in its settings) before the object wakes, and the mesh is built when it
// wakes, i.e. when the level loads. NavMeshAgents walk the current surface: the latest one that woke (a
// scene has one); there is none once it is destroyed. A failed build is logged; agents then stand still.
class NavMeshSurface final : public Behaviour
{
public:
    NavMeshBuildInput geometry;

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
    NavMesh _mesh;
};

} // namespace Engine
