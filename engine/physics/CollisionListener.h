#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

namespace Engine
{

class Collider;
class Rigidbody;

// A contact between two scene objects, as one of them sees it.
struct Collision
{
    Ref<Collider> collider;     // the other object's collider
    Ref<Rigidbody> rigidbody;   // the other object's rigid body; empty when it is a static collider
    Ref<GameObject> gameObject; // the other object
    glm::vec3 point{0.0f};      // the deepest contact point, world space
    glm::vec3 normal{0.0f};     // unit normal pointing from this object towards the other
};

// Implemented by behaviours that want to hear when their object's collider starts touching another:
//     class Projectile : public Behaviour, public CollisionListener { void OnCollisionEnter(...) override; };
// ScenePhysics calls every enabled listener on the object after the physics step in which the contact
// began, once per contact: OnCollisionEnter for two solid colliders, OnTriggerEnter when either is a trigger
// (with the other object's collider). Listeners may destroy objects; that happens after the step's calls.
class CollisionListener
{
public:
    virtual ~CollisionListener() = default;

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
};

} // namespace Engine
