/*
 * Advances the entity physics world by one step, looking up the system that owns it at each
 * update. The lookup is shared with StatefulEventsSystem.
 */
#include "engine/physics/StepPhysicsWorldSystem.h"

#include "engine/core/Log.h"
#include "engine/ecs/World.h"
#include "engine/physics/BuildPhysicsWorldSystem.h"

namespace Engine
{

BuildPhysicsWorldSystem* FindBuildPhysicsWorldSystem(const System& caller, bool& reported)
{
    BuildPhysicsWorldSystem* build = caller.GetWorld().GetExistingSystem<BuildPhysicsWorldSystem>();
    // The flag belongs to the caller, so each system reports the problem once under its own name.
    if (build == nullptr && !reported)
    {
        reported = true;
        Log::Error(Format("{0}: the world has no BuildPhysicsWorldSystem, so there is no physics world; "
                          "register the physics systems together",
                          {caller.Name()}));
    }
    return build;
}

void StepPhysicsWorldSystem::OnUpdate()
{
    BuildPhysicsWorldSystem* build = FindBuildPhysicsWorldSystem(*this, _reportedMissingBuild);
    // Step needs a dt above 0; the negated test also stops NaN. A skipped update leaves the
    // previous step's events in place.
    if (build == nullptr || !(Time().DeltaTime > 0.0f))
    {
        return;
    }
    build->PhysicsWorld().Bodies().Step(Time().DeltaTime);
}

} // namespace Engine
