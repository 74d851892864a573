#pragma once

#include "engine/content/Fields.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Engine
{

class Collider;
class GameObject;
class Rigidbody;

struct SceneRaycastHit
{
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f; // from the ray's origin
};

// The rigid-body physics of scene objects (Collider, Rigidbody), apart from the entity world's: one
// behaviour in the scene owns a physics world and steps it in the fixed-update phase, after every other
// behaviour's FixedUpdate (it has the highest execution order), by Time::fixedDeltaTime():
//  1. bodies follow the enabled colliders and rigid bodies: new ones join, gone or disabled ones leave,
//     moved objects move their bodies, rigid bodies hand over their velocity and pending forces;
//  2. one physics step (gravity 9.81 m/s² down);
//  3. dynamic rigid bodies place their objects and read back their velocity;
//  4. contacts that began in the step reach the CollisionListener behaviours of both objects.
// Colliders register themselves whether or not a ScenePhysics exists yet; without one nothing moves.
// One ScenePhysics at a time: a second one logs an error and stays idle.
//
// Content places it on a scene's root, without fields.
class ScenePhysics final : public Behaviour
{
public:
    static constexpr int kExecutionOrder = 1000000;

    OUTPOST_FIELDS(ScenePhysics);

    // The scene's physics, or nullptr when there is none.
    static ScenePhysics* Instance();

    // The nearest collider along the ray within `maxDistance`, where the latest step left the bodies.
    // Colliders added since that step are not seen yet.
    std::optional<SceneRaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           const CollisionFilter& filter = {}, bool includeTriggers = true) const;

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    friend class Collider;

    // One body of the world: the collider that made it and, for a moving body, its rigid body.
    struct Body
    {
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
        uint32_t stamp = 0;
    };

    struct Contact;

    static void Attach(Collider& collider);
    static void Detach(Collider& collider);

    bool IsInstance() const;
    void SyncBodies(float dt);
    void SyncBody(Collider& collider, float dt);
    void RemoveGone();
    void WriteBack();
    std::vector<Contact> CollectEnters() const;
    void Deliver(const Contact& contact) const;

    std::unique_ptr<PhysicsWorld> _world;
    std::map<uint64_t, Body> _bodies; // by body id: contacts are handed out in a fixed order
    uint32_t _stamp = 0;
};

} // namespace Engine
