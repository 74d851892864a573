#pragma once

#include "engine/ecs/Entity.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine
{

// The physics world of the entity world: one PhysicsWorld whose bodies are entities, kept in step with
// the entities' physics components by the BuildPhysicsWorldSystem. Systems reach the world of the latest
// build through `world.GetExistingSystem<BuildPhysicsWorldSystem>()->PhysicsWorld()`.
//
// A body's id is its entity's index and version, so the world's event lists (sorted by the other body's
// id) come in entity order, and an index reused by a new entity never meets the old entity's body.
class EntityPhysicsWorld
{
public:
    static constexpr uint64_t BodyIdOf(Entity entity)
    {
        return (uint64_t(uint32_t(entity.index)) << 32) | uint32_t(entity.version);
    }
    static constexpr Entity EntityOf(uint64_t bodyId)
    {
        return Entity{int32_t(uint32_t(bodyId >> 32)), int32_t(uint32_t(bodyId))};
    }

    // Whether the latest build gave the entity a body.
    bool Contains(Entity entity) const { return _bodies.HasBody(BodyIdOf(entity)); }
    size_t BodyCount() const { return _bodies.BodyCount(); }

    // Ray casts against the bodies where the latest step left them, as PhysicsWorld::CastRay and
    // CastRayAll (nearest first, one hit per body), with each hit's `entity` filled in. An entity
    // destroyed since the latest build can still be hit: check that it exists before using it.
    std::optional<RaycastHit> CastRay(glm::vec3 from, glm::vec3 to, const CollisionFilter& filter = {}) const;
    std::vector<RaycastHit> CastRayAll(glm::vec3 from, glm::vec3 to, const CollisionFilter& filter = {}) const;

    // The bodies themselves, by body id (BodyIdOf). The physics systems drive it; other code reads it.
    PhysicsWorld& Bodies() { return _bodies; }
    const PhysicsWorld& Bodies() const { return _bodies; }

private:
    PhysicsWorld _bodies;
};

} // namespace Engine
