/*
 * Connects a NavAgentMotion to a scene object. Each Update looks up the current mesh, copies the
 * public settings and the object's pose into the motion, steps it, and writes the pose back to the
 * transform. SetDestination just stores the target; planning waits for the next Update that finds
 * a built mesh.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine
{

namespace
{

const NavMesh* CurrentMesh()
{
    const NavMeshSurface* surface = NavMeshSurface::Current();
    return surface != nullptr && surface->navMesh().IsBuilt() ? &surface->navMesh() : nullptr;
}

} // namespace

bool NavMeshAgent::SetDestination(glm::vec3 target)
{
    _motion.destination = target;
    if (CurrentMesh() != nullptr)
    {
        return true;
    }
    Log::Warning(
        Format("NavMeshAgent on \"{0}\": no navigation mesh is built; the agent waits for one", {gameObject().name()}));
    return false;
}

void NavMeshAgent::OnDisable()
{
    // The destination and path are kept, so an agent enabled again walks on, speeding up from
    // rest.
    _motion.velocity = glm::vec3(0.0f);
}

void NavMeshAgent::Update()
{
    const NavMesh* mesh = CurrentMesh();
    if (mesh == nullptr)
    {
        // Warns once per stretch without a mesh rather than every frame; finding a mesh rearms the
        // warning.
        if (!std::exchange(_reportedNoMesh, true))
        {
            Log::Warning(Format("NavMeshAgent on \"{0}\": no navigation mesh is built; the agent stands still",
                                {gameObject().name()}));
        }
        _motion.velocity = glm::vec3(0.0f);
        return;
    }
    _reportedNoMesh = false;
    CopySettings();
    Transform& own = transform();
    // An object moved by someone else (a spawn point, a teleport) takes the agent with it.
    if (own.position() != _placedPosition)
    {
        // _placedPosition starts empty and so differs from any position, which makes the first
        // update start from the object's own place.
        _motion.position = own.position();
    }
    _motion.rotation = own.rotation();
    _motion.Step(*mesh, Time::deltaTime());
    own.SetPosition(_motion.position);
    if (updateRotation)
    {
        own.SetRotation(_motion.rotation);
    }
    _placedPosition = own.position(); // read back: under a parent the stored value can round
}

void NavMeshAgent::CopySettings()
{
    _motion.speed = speed;
    _motion.acceleration = acceleration;
    _motion.angularSpeed = angularSpeed;
    _motion.stoppingDistance = stoppingDistance;
    _motion.updateRotation = updateRotation;
    _motion.isStopped = isStopped;
}

} // namespace Engine
