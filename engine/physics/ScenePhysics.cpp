/*
 * Mirrors the registered colliders into a PhysicsWorld, steps it, and carries poses, velocities
 * and new contacts back to the scene objects. Colliders sit in a static registry, which outlives
 * any one instance; the running instance keeps `_bodies`, keyed by body id, to link each world
 * body to its collider and rigid body. FixedUpdate's order matters: bodies are synced before the
 * step, and poses are written back before listeners run, so listeners see where the objects ended
 * up.
 */
#include "engine/physics/ScenePhysics.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine
{

namespace
{

// Every enabled collider on an active object, in the order they were enabled.
std::vector<Ref<Collider>>& Registry()
{
    static std::vector<Ref<Collider>> colliders;
    return colliders;
}

Ref<ScenePhysics>& Current()
{
    static Ref<ScenePhysics> current;
    return current;
}

PhysicsMass MassOf(const PhysicsCollider& shape, float mass, bool freezeRotation)
{
    PhysicsMass result = PhysicsMass::CreateDynamic(shape, mass);
    if (freezeRotation)
    {
        // Zero inverse inertia means no torque can turn the body; its mass is untouched, so it
        // still moves in a line.
        result.InverseInertia = glm::vec3(0.0f);
    }
    return result;
}

} // namespace

// A contact that began in the latest step, as `self` sees it.
struct ScenePhysics::Contact
{
    // References instead of pointers, because a listener called for an earlier contact may destroy
    // any of these before this one is delivered.
    Ref<GameObject> self;
    Ref<Collider> other;
    Ref<Rigidbody> otherBody;
    bool trigger = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

ScenePhysics* ScenePhysics::Instance()
{
    return Current().Get();
}

void ScenePhysics::Attach(Collider& collider)
{
    Registry().emplace_back(&collider);
}

void ScenePhysics::Detach(Collider& collider)
{
    // Also sweeps out references that have gone empty, so the registry does not gather dead
    // entries.
    std::erase_if(Registry(), [&collider](const Ref<Collider>& ref) { return ref.Get() == &collider || !ref; });
}

void ScenePhysics::Awake()
{
    if (ScenePhysics* other = Instance())
    {
        Log::Error(Format("ScenePhysics on \"{0}\": \"{1}\" already runs the scene's physics; this one stays idle",
                          {gameObject().name(), other->gameObject().name()}));
        // Returning before `_world` is made leaves it null in an idle instance; FixedUpdate and
        // Raycast both test for that state before using it.
        return;
    }
    Current() = Ref<ScenePhysics>(this);
    _world = std::make_unique<PhysicsWorld>();
}

void ScenePhysics::OnDestroy()
{
    // Destroying an idle duplicate must not unseat the instance that is running.
    if (IsInstance())
    {
        Current() = Ref<ScenePhysics>();
    }
}

bool ScenePhysics::IsInstance() const
{
    return Instance() == this;
}

void ScenePhysics::FixedUpdate()
{
    if (!IsInstance())
    {
        return;
    }
    const float dt = Time::fixedDeltaTime();
    // 1. Bodies follow the colliders and rigid bodies.
    SyncBodies(dt);
    // 2. One step.
    _world->Step(dt);
    // 3. Dynamic bodies move their objects.
    WriteBack();
    // 4. Contacts that began in this step reach both objects' listeners. Gathered first: listeners may
    //    create and destroy objects.
    for (const Contact& contact : CollectEnters())
    {
        Deliver(contact);
    }
}

void ScenePhysics::SyncBodies(float dt)
{
    // Bodies synced in this pass get the new stamp; whatever still carries an older one afterwards
    // is what RemoveGone drops.
    ++_stamp;
    // A copy, so the loop stays valid even if the registry changes while bodies are being synced.
    const std::vector<Ref<Collider>> colliders = Registry();
    for (const Ref<Collider>& ref : colliders)
    {
        Collider* collider = ref.Get();
        if (collider != nullptr && collider->isActiveAndEnabled())
        {
            SyncBody(*collider, dt);
        }
    }
    RemoveGone();
}

void ScenePhysics::SyncBody(Collider& collider, float dt)
{
    Rigidbody* rigidbody = collider.attachedRigidbody();
    if (rigidbody != nullptr && rigidbody->ShapeCollider() != &collider)
    {
        // The exchange sets the flag and yields its old value, so the message appears once instead
        // of at every step. The invalid shape check below shares the flag.
        if (!std::exchange(collider._reportedProblem, true))
        {
            Log::Warning(Format("Collider on \"{0}\": a rigid body takes only its object's first collider; this "
                                "one is ignored",
                                {collider.gameObject().name()}));
        }
        // Leaving without a fresh stamp has an effect: if this collider had a body from an earlier
        // step, RemoveGone takes it out. The other early returns in this method work the same way.
        return;
    }
    const Transform& transform = collider.transform();
    BodyDesc desc;
    desc.collider = collider.Shape(transform.lossyScale());
    if (const auto problem = desc.collider.FindProblem())
    {
        if (!std::exchange(collider._reportedProblem, true))
        {
            Log::Error(Format("Collider on \"{0}\": {1}; it is left out of the physics",
                              {collider.gameObject().name(), *problem}));
        }
        return;
    }
    desc.position = transform.position();
    desc.rotation = transform.rotation();
    // Every body asks for both kinds of event, so each contact is listed from both sides and both
    // objects' listeners can hear of it.
    desc.raiseTriggerEvents = true;
    desc.raiseCollisionEvents = true;
    // Without a rigid body `desc.mass` stays absent, which makes the body static.
    if (rigidbody != nullptr)
    {
        desc.mass = MassOf(desc.collider, rigidbody->UsableMass(), rigidbody->freezeRotation);
        desc.gravityFactor.Value = rigidbody->useGravity ? 1.0f : 0.0f;
        if (rigidbody->isKinematic)
        {
            desc.massOverride = PhysicsMassOverride{true, true}; // moved only by its transform
        }
        else
        {
            // With a velocity of 3 m/s, 5 m/s² pending and dt 0.02 s, the body enters the step at
            // 3.1 m/s. Gravity is not included; the world applies it during the step.
            desc.velocity.Linear = rigidbody->velocity + rigidbody->_pendingAcceleration * dt;
            desc.velocity.Angular = rigidbody->angularVelocity;
        }
        // Cleared for kinematic bodies too, so a force added before a switch to kinematic does not
        // act when the body becomes dynamic again.
        rigidbody->_pendingAcceleration = glm::vec3(0.0f);
    }
    // `_bodies` is touched only once the world has taken the body, so every entry has a
    // counterpart there. WriteBack relies on this.
    if (!_world->AddOrUpdateBody(collider.BodyId(), desc))
    {
        return;
    }
    Body& body = _bodies[collider.BodyId()];
    body.collider = Ref<Collider>(&collider);
    body.rigidbody = Ref<Rigidbody>(rigidbody);
    body.stamp = _stamp;
}

void ScenePhysics::RemoveGone()
{
    for (auto it = _bodies.begin(); it != _bodies.end();)
    {
        if (it->second.stamp == _stamp)
        {
            ++it;
            continue;
        }
        // World and map are emptied together to keep them matched; erase returns the next entry,
        // so the walk can go on.
        _world->RemoveBody(it->first);
        it = _bodies.erase(it);
    }
}

void ScenePhysics::WriteBack()
{
    for (const auto& [id, body] : _bodies)
    {
        Rigidbody* rigidbody = body.rigidbody.Get();
        Collider* collider = body.collider.Get();
        // Static bodies have no rigid body and kinematic ones follow their transform, so neither
        // has anything to write back.
        if (rigidbody == nullptr || collider == nullptr || rigidbody->isKinematic)
        {
            continue;
        }
        // The optionals can be dereferenced unchecked because every id in `_bodies` exists in the
        // world after RemoveGone.
        const BodyTransform pose = *_world->GetTransform(id);
        const PhysicsVelocity velocity = *_world->GetVelocity(id);
        collider->transform().SetPosition(pose.position);
        collider->transform().SetRotation(pose.rotation);
        rigidbody->velocity = velocity.Linear;
        rigidbody->angularVelocity = velocity.Angular;
    }
}

std::vector<ScenePhysics::Contact> ScenePhysics::CollectEnters() const
{
    std::vector<Contact> contacts;
    const auto add =
        [this, &contacts](const Body& self, uint64_t otherId, bool trigger, glm::vec3 point, glm::vec3 normal)
    {
        const auto other = _bodies.find(otherId);
        if (other == _bodies.end() || !self.collider || !other->second.collider)
        {
            return;
        }
        contacts.push_back(Contact{Ref<GameObject>(&self.collider->gameObject()), other->second.collider,
                                   other->second.rigidbody, trigger, point, normal});
    };
    // Ids ascend in the map, and each event list is sorted by the other body. If 3 and 7 touch, 3
    // hears about 7 before 7 hears about 3.
    for (const auto& [id, body] : _bodies)
    {
        for (const StatefulTriggerEvent& event : _world->GetTriggerEvents(id))
        {
            if (event.State == EventState::Enter)
            {
                // Trigger events carry no point or normal, so zeros stand in; Deliver does not
                // pass them on.
                add(body, event.bodyB, true, glm::vec3(0.0f), glm::vec3(0.0f));
            }
        }
        for (const StatefulCollisionEvent& event : _world->GetCollisionEvents(id))
        {
            if (event.State == EventState::Enter)
            {
                add(body, event.bodyB, false, event.point, event.normal);
            }
        }
    }
    return contacts;
}

// Each listener is checked just before its call: an earlier listener may have disabled or destroyed it.
void ScenePhysics::Deliver(const Contact& contact) const
{
    GameObject* self = contact.self.Get();
    if (self == nullptr || !contact.other)
    {
        return;
    }
    // Listeners are gathered before any is called, since a callback may add or remove components
    // on this object.
    std::vector<Ref<Behaviour>> listeners;
    for (CollisionListener* listener : self->GetComponents<CollisionListener>())
    {
        listeners.emplace_back(dynamic_cast<Behaviour*>(listener));
    }
    for (const Ref<Behaviour>& ref : listeners)
    {
        Behaviour* behaviour = ref.Get();
        // Fetched again for each listener, because the previous callback may have destroyed the
        // other collider.
        Collider* other = contact.other.Get();
        if (behaviour == nullptr || other == nullptr || !behaviour->isActiveAndEnabled())
        {
            continue;
        }
        CollisionListener& listener = dynamic_cast<CollisionListener&>(*behaviour);
        if (contact.trigger)
        {
            listener.OnTriggerEnter(*other);
            continue;
        }
        listener.OnCollisionEnter(Collision{contact.other, contact.otherBody, Ref<GameObject>(&other->gameObject()),
                                            contact.point, contact.normal});
    }
}

std::optional<SceneRaycastHit> ScenePhysics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                     const CollisionFilter& filter, bool includeTriggers) const
{
    // The negated comparison also rejects a NaN distance, and a zero direction could not be
    // normalized.
    if (!_world || !Math::IsFinite(origin) || !Math::IsFinite(direction) || glm::length(direction) == 0.0f ||
        !(maxDistance > 0.0f))
    {
        return std::nullopt;
    }
    // Normalizing makes the segment exactly `maxDistance` long whatever the direction's length, so
    // a hit at fraction 0.1 of a 50 m ray is 5 m away.
    const glm::vec3 to = origin + glm::normalize(direction) * maxDistance;
    // Hits come nearest first, so the first acceptable one is the answer. A nearest-only cast
    // could stop at a trigger the caller wants skipped and miss the solid collider behind it.
    for (const RaycastHit& hit : _world->CastRayAll(origin, to, filter))
    {
        const auto body = _bodies.find(hit.id);
        Collider* collider = body == _bodies.end() ? nullptr : body->second.collider.Get();
        if (collider == nullptr || (!includeTriggers && collider->isTrigger))
        {
            continue;
        }
        return SceneRaycastHit{Ref<Collider>(collider), hit.point, hit.normal, hit.fraction * maxDistance};
    }
    return std::nullopt;
}

} // namespace Engine
