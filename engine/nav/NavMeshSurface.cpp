/*
 * Tracks which surface agents walk, through one static reference shared by all surfaces. Awake
 * takes over that reference before building, so a surface whose build fails is still the current
 * one.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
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
    CurrentSurface() = Ref<NavMeshSurface>(this);
    BuildNavMesh();
}

void NavMeshSurface::OnDestroy()
{
    // When a newer surface has taken over, the older one's destruction must leave the reference
    // alone, or agents would lose the surface in use.
    if (Current() == this)
    {
        CurrentSurface() = Ref<NavMeshSurface>();
    }
}

} // namespace Engine
