/*
 * Copies the poses and velocities of the physics world back into the entities' components. Each
 * update finds the build system, walks the chunks of moving bodies and looks every entity up by
 * its body id. The build and step systems must have run first, or the values written are those of
 * an earlier step.
 */
#include "engine/physics/ExportPhysicsWorldSystem.h"

#include "engine/ecs/ArchetypeChunk.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/BuildPhysicsWorldSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/StepPhysicsWorldSystem.h"

namespace Engine
{

void ExportPhysicsWorldSystem::OnCreate()
{
    // Static colliders carry no PhysicsMass, so they never match.
    _moving = &GetQuery(QueryDesc().All<const PhysicsCollider, const PhysicsMass>().None<Parent>());
}

void ExportPhysicsWorldSystem::OnUpdate()
{
    BuildPhysicsWorldSystem* build = FindBuildPhysicsWorldSystem(*this, _reportedMissingBuild);
    if (build == nullptr)
    {
        return;
    }
    const PhysicsWorld& bodies = build->PhysicsWorld().Bodies();
    _moving->ForEachChunk(
        [&bodies](ArchetypeChunk chunk)
        {
            const std::span<const Entity> owners = chunk.Entities();
            // A component the chunk lacks shows up as an empty span, so each span is tested before
            // it is indexed.
            const std::span<Translation> translations = chunk.TryGet<Translation>();
            const std::span<Rotation> rotations = chunk.TryGet<Rotation>();
            const std::span<PhysicsVelocity> velocities = chunk.TryGet<PhysicsVelocity>();
            for (size_t i = 0; i < owners.size(); ++i)
            {
                const uint64_t id = EntityPhysicsWorld::BodyIdOf(owners[i]);
                const std::optional<BodyTransform> pose = bodies.GetTransform(id);
                if (!pose)
                {
                    continue; // refused by the world: the components stay as they were written
                }
                if (!translations.empty())
                {
                    translations[i].Value = pose->position;
                }
                if (!rotations.empty())
                {
                    rotations[i].Value = pose->rotation;
                }
                if (!velocities.empty())
                {
                    // Dereferenced without a test of its own: only ids for which the world
                    // returned a pose get this far.
                    velocities[i] = *bodies.GetVelocity(id);
                }
            }
        });
}

} // namespace Engine
