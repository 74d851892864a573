#pragma once

#include "engine/ecs/System.h"
#include "engine/physics/EntityPhysicsWorld.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class ArchetypeChunk;

// Brings the entity physics world up to the entities, once per fixed step, before the step.
//
// Every entity with a PhysicsCollider has a body; templates and hidden (Disabled) entities have none.
// Entities that were created, destroyed, hidden, shown, or lost or gained their collider since the
// previous build join or leave the world here; bodies that touched a leaving one hear an Exit at the next
// step. The body's kind follows its components: no PhysicsMass is static; a PhysicsMass is dynamic, or
// kinematic with an inverse mass of 0 or a kinematic PhysicsMassOverride (whose SetVelocityToZero clears
// its velocity at every step). PhysicsVelocity, PhysicsGravityFactor, PhysicsDamping are optional. An entity
// asks for its trigger or collision events by having a Buffer<StatefulTriggerEvent> or
// Buffer<StatefulCollisionEvent>.
//
// The pose is the entity's world pose: Translation and Rotation, through the Parent chain for children
// (an entity with neither takes its LocalToWorld). The export writes each moving body's pose back after
// the step, so a Translation, Rotation or PhysicsVelocity that differs at the next build was written by a
// system meanwhile: a dynamic body then jumps there (a kinematic one travels there during the step), and
// a written velocity replaces the body's.
//
// The game registers the physics systems in the fixed-step group in this order, its own systems that
// read the events after the last one:
//     BuildPhysicsWorldSystem, StepPhysicsWorldSystem, ExportPhysicsWorldSystem, StatefulEventsSystem
class BuildPhysicsWorldSystem final : public System
{
public:
    FramePart ProfilePart() const override { return FramePart::Physics; }
    // The world of the latest build (and step): for ray casts, and for the other physics systems.
    EntityPhysicsWorld& PhysicsWorld() { return _world; }
    const EntityPhysicsWorld& PhysicsWorld() const { return _world; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // What was last handed to the world for the entity at this index.
    struct BodyRecord
    {
        bool refused = false;
        BodyDesc desc;
    };
    // Whose record it is and when it was last seen, apart from the records: looking for the bodies whose
    // entity is gone reads these for every index each step, and reads no record.
    struct RecordMark
    {
        int32_t version = 0; // 0: no body
        uint32_t stamp = 0;  // the build that last saw the entity
    };

    struct BodyColumns;

    void SyncChunk(const ArchetypeChunk& chunk);
    bool Describe(const BodyColumns& columns, size_t i, BodyRecord& record, bool fresh);
    // The record of `entity`, freeing the body of an earlier entity with the same index.
    BodyRecord& RecordOf(Entity entity);
    void Submit(Entity entity, BodyRecord& record, bool changed);
    void RemoveGone();

    EntityPhysicsWorld _world;
    EntityQuery* _bodies = nullptr;
    std::vector<BodyRecord> _records; // by entity index
    std::vector<RecordMark> _marks;   // by entity index, as many as the records
    std::vector<uint64_t> _gone;      // scratch for RemoveGone: the bodies leaving
    uint32_t _stamp = 0;
};

} // namespace Engine
