/*
 * Copies the latest step's trigger and collision events from the physics world into the entities'
 * event buffers. OnCreate keeps one query per event type, and OnUpdate runs the same Fill over
 * each, so it must come after the step whose events it publishes.
 */
#include "engine/physics/StatefulEventsSystem.h"

#include "engine/ecs/ArchetypeChunk.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/physics/BuildPhysicsWorldSystem.h"
#include "engine/physics/StatefulEvents.h"
#include "engine/physics/StepPhysicsWorldSystem.h"

namespace Engine
{

namespace
{

// Copies each owner's events from the world into its buffer, naming both bodies as entities.
template <class Event, class EventsOf>
void Fill(EntityQuery& owners, const EventsOf& eventsOf)
{
    owners.ForEachChunk(
        [&eventsOf](ArchetypeChunk chunk)
        {
            const std::span<const Entity> entities = chunk.Entities();
            const std::span<Buffer<Event>> buffers = chunk.Get<Buffer<Event>>();
            for (size_t i = 0; i < entities.size(); ++i)
            {
                Buffer<Event>& buffer = buffers[i];
                // Cleared even when no events follow; otherwise an entity whose contacts ended
                // would keep showing old events.
                buffer.clear();
                // Taken by value: the world's list is read-only, and the entity fields are filled
                // in on the copy.
                for (Event event : eventsOf(EntityPhysicsWorld::BodyIdOf(entities[i])))
                {
                    event.entityA = entities[i];
                    event.entityB = EntityPhysicsWorld::EntityOf(event.bodyB);
                    buffer.push_back(event);
                }
            }
        });
}

} // namespace

void StatefulEventsSystem::OnCreate()
{
    _triggerOwners = &GetQuery<Buffer<StatefulTriggerEvent>>();
    _collisionOwners = &GetQuery<Buffer<StatefulCollisionEvent>>();
}

void StatefulEventsSystem::OnUpdate()
{
    BuildPhysicsWorldSystem* build = FindBuildPhysicsWorldSystem(*this, _reportedMissingBuild);
    // Without the build system the buffers are left as they are, not emptied.
    if (build == nullptr)
    {
        return;
    }
    const PhysicsWorld& bodies = build->PhysicsWorld().Bodies();
    Fill<StatefulTriggerEvent>(*_triggerOwners, [&bodies](uint64_t id) { return bodies.GetTriggerEvents(id); });
    Fill<StatefulCollisionEvent>(*_collisionOwners, [&bodies](uint64_t id) { return bodies.GetCollisionEvents(id); });
}

} // namespace Engine
