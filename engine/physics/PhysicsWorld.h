#pragma once

#include "engine/ecs/Entity.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/StatefulEvents.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine
{

// Everything the world needs to know about one body. Static, kinematic or dynamic follows from the data:
// no mass is static; a mass with inverse mass 0, or a kinematic override, is kinematic; else dynamic.
// A triangle mesh cannot be dynamic: given a mass, it becomes kinematic (with a warning).
struct BodyDesc
{
    PhysicsCollider collider;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    PhysicsVelocity velocity;           // ignored for static bodies
    std::optional<PhysicsMass> mass;    // absent: static
    PhysicsGravityFactor gravityFactor; // dynamic bodies only
    PhysicsDamping damping;             // dynamic bodies only
    std::optional<PhysicsMassOverride> massOverride;
    bool raiseTriggerEvents = false;   // keep this body's list of trigger events
    bool raiseCollisionEvents = false; // keep this body's list of collision events
    bool crowd = false;                // a member of the crowd (PhysicsCrowd): dynamic bodies only
};

// The pose of a body's origin (not of its collider's centre).
struct BodyTransform
{
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct RaycastHit
{
    uint64_t id = 0;              // the body hit
    glm::vec3 point{0.0f};        // world space
    glm::vec3 normal{0.0f};       // surface normal at the hit, world space
    float fraction = 0.0f;        // along the ray: point = from + (to - from) * fraction
    Entity entity = Entity::Null; // the body's entity, in casts through the entity physics world
};

// The physics of one scene, on Bullet: bodies named by the caller's ids, one fixed step at a time, with
// per-body trigger and collision events kept as Enter / Stay / Exit against the previous step, and ray
// casts. Gravity is (0, -9.81, 0). Single-threaded; results repeat exactly for the same calls.
//
// Contacts are found at the start of each step (before the bodies move in it), so the events of a step
// describe where the bodies stood when it began; a body added before a step is seen by that step.
// Pairs that can never matter are skipped: two static bodies, two triggers, and two non-dynamic bodies
// of which neither is a trigger. Two dynamic members of the crowd form no pair either: the crowd
// separation keeps them apart before each step (CrowdSeparation.h).
class PhysicsWorld
{
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Creates the body `id`, or brings an existing one up to `desc`. Only what differs is applied: a
    // new pose moves the body (dynamic bodies jump there, kinematic ones travel there during the next
    // step), a new collider or a change between static, kinematic and dynamic re-enters the body into
    // the world. Invalid data (a bad collider, a pose or mass that is not finite) is logged and refused,
    // leaving any existing body as it was; returns whether `desc` was taken.
    bool AddOrUpdateBody(uint64_t id, const BodyDesc& desc);

    // Removes the body. Bodies that were touching it hear an Exit at the next step. False when unknown.
    bool RemoveBody(uint64_t id);
    // Removes the bodies of `ids` that exist, in that order, as RemoveBody would one by one but faster when
    // there are many; returns how many there were.
    size_t RemoveBodies(std::span<const uint64_t> ids);

    bool HasBody(uint64_t id) const;
    size_t BodyCount() const;

    // Moves a body: dynamic and static bodies jump there now, kinematic bodies travel there during the
    // next step (so they push what lies in the way). Unknown ids and non-finite poses are logged.
    bool SetTransform(uint64_t id, glm::vec3 position, glm::quat rotation);
    std::optional<BodyTransform> GetTransform(uint64_t id) const;

    // A kinematic body reports the velocity it was given, a static body zero.
    std::optional<PhysicsVelocity> GetVelocity(uint64_t id) const;
    // Static bodies have no velocity: setting one is logged and refused.
    bool SetVelocity(uint64_t id, const PhysicsVelocity& velocity);

    // Linear impulse through the centre of mass: the velocity changes by impulse * inverse mass at once
    // (nothing for kinematic and static bodies).
    bool ApplyImpulse(uint64_t id, glm::vec3 impulse);

    // Runs exactly one step of `dt` seconds (dt must be > 0), then refreshes every event list.
    void Step(float dt);

    // The events of the last step for a body that asked for them, sorted by the other body's id; empty
    // for any other body. The span is valid until the next call that changes the world.
    std::span<const StatefulTriggerEvent> GetTriggerEvents(uint64_t id) const;
    std::span<const StatefulCollisionEvent> GetCollisionEvents(uint64_t id) const;

    // The nearest body along the segment whose collider passes `filter` (the same rule as between two
    // bodies; triggers included), or nothing.
    std::optional<RaycastHit> CastRay(glm::vec3 from, glm::vec3 to, const CollisionFilter& filter = {}) const;
    // Every such body along the segment, nearest first, one hit per body.
    std::vector<RaycastHit> CastRayAll(glm::vec3 from, glm::vec3 to, const CollisionFilter& filter = {}) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
