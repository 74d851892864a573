#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ParallelFor.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CrowdBroadphase.h"
#include "engine/physics/CrowdSeparation.h"
#include "engine/physics/PairCache.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContacts.h"
#include "engine/physics/PhysicsRayCast.h"
#include "engine/physics/StatefulEventTracker.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>
#include <unordered_map>

namespace Engine
{

using BulletMath::FromBullet;
using BulletMath::ToBullet;

namespace
{

constexpr float kGravity = 9.81f;

std::string IdText(uint64_t id)
{
    return std::to_string(id);
}

// A NaN fails the finite test, so it cannot slip past the comparison with zero.
bool IsFiniteNonNegative(float value)
{
    return std::isfinite(value) && value >= 0.0f;
}

// Any finite quaternion far enough from zero to normalise is taken as a rotation.
bool IsUsablePose(glm::vec3 position, glm::quat rotation)
{
    // The length need not be 1, because CentreTransform normalises: a quaternion of length 2
    // passes, one of length 0.1 does not.
    return Math::IsFinite(position) && Math::IsFinite(rotation) && glm::length(rotation) > 0.5f;
}

// Returns the first problem found, or nullopt when the description can be used. It changes
// nothing, so a refused description leaves an existing body as it was.
std::optional<std::string> FindDescProblem(const BodyDesc& desc)
{
    if (auto problem = desc.collider.FindProblem())
    {
        return problem;
    }
    if (!IsUsablePose(desc.position, desc.rotation))
    {
        return std::string("the position is not finite or the rotation is not a usable quaternion");
    }
    if (!Math::IsFinite(desc.velocity.Linear) || !Math::IsFinite(desc.velocity.Angular))
    {
        return std::string("the velocity is not finite");
    }
    // Zero is allowed here: an inverse mass of 0 stands for a body that no impulse can move.
    if (desc.mass &&
        (!IsFiniteNonNegative(desc.mass->InverseMass) || !IsFiniteNonNegative(desc.mass->InverseInertia.x) ||
         !IsFiniteNonNegative(desc.mass->InverseInertia.y) || !IsFiniteNonNegative(desc.mass->InverseInertia.z)))
    {
        return std::string("the inverse mass and inertia must be finite and >= 0");
    }
    if (!std::isfinite(desc.gravityFactor.Value) || !IsFiniteNonNegative(desc.damping.Linear) ||
        !IsFiniteNonNegative(desc.damping.Angular))
    {
        return std::string("the gravity factor must be finite and the damping finite and >= 0");
    }
    return std::nullopt;
}

// Bullet takes the inertia itself and reads a zero on an axis as one that cannot be turned, so a
// zero inverse must become zero and not infinity.
btVector3 InertiaOf(const PhysicsMass& mass)
{
    using BulletMath::ReciprocalOrZero;
    return btVector3(ReciprocalOrZero(mass.InverseInertia.x), ReciprocalOrZero(mass.InverseInertia.y),
                     ReciprocalOrZero(mass.InverseInertia.z));
}

} // namespace

// Decides which broadphase pairs reach the narrowphase: the collision filters, plus the pairs that can
// never matter (nothing moves, or nothing would be reported).
class PhysicsPairFilter : public btOverlapFilterCallback
{
public:
    // Bullet asks this when two bounding boxes start to overlap and then keeps the accepted pair.
    // A later change to what is read here has no effect on that pair until the body re-enters the
    // world.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        // Two members of the crowd never get here: the broadphase keeps them in a tree of their own and
        // never pairs them (the crowd separation keeps them apart).
        const PhysicsBody& a = *PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const PhysicsBody& b = *PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (a.collider.isTrigger && b.collider.isTrigger)
        {
            return false;
        }
        if (a.motion != MotionType::Dynamic && b.motion != MotionType::Dynamic)
        {
            // Without a dynamic body there is nothing to push, so the pair matters only if one
            // side is a trigger and one side can move. A kinematic body entering a static trigger
            // passes; two kinematic solids do not.
            const bool bothStatic = a.motion == MotionType::Static && b.motion == MotionType::Static;
            if (bothStatic || (!a.collider.isTrigger && !b.collider.isTrigger))
            {
                return false;
            }
        }
        return CollisionFilter::CanCollide(a.collider.filter, b.collider.filter);
    }

    // The broadphase group of a body: members of the crowd carry their own bit, by which the broadphase puts
    // them in their tree. Nothing else in the world reads the groups (ray casts and pairs filter by the
    // colliders' filters).
    static int ProxyGroupOf(const PhysicsBody& body)
    {
        return body.InCrowd() ? kCrowdProxyGroup | kBodyProxyGroup : kBodyProxyGroup;
    }

    static constexpr int kBodyProxyGroup = 1;
    static constexpr int kCrowdProxyGroup = 2;
};

struct PhysicsWorld::Impl
{
    // Declared in the order Bullet needs them built; the world goes first when they are destroyed.
    PhysicsPairFilter pairFilter;
    btDefaultCollisionConfiguration configuration;
    PhysicsDispatcher dispatcher{&configuration};
    PairCache pairs;
    CrowdBroadphase broadphase{PhysicsPairFilter::kCrowdProxyGroup, pairs};
    btSequentialImpulseConstraintSolver solver;
    BulletWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::unordered_map<uint64_t, std::unique_ptr<PhysicsBody>> byId;
    // The bridge looks every body up several times a step by ids whose upper half is small (an entity's
    // index): those are found here first, without hashing, by their upper half.
    std::vector<PhysicsBody*> byUpperHalf;
    // Bodies placed since the last step whose bounds the broadphase has not seen yet: a step refreshes
    // every body's bounds itself, so only a ray cast before it needs these done.
    std::vector<uint64_t> staleBounds;
    std::vector<PhysicsBody*> bodies;        // dense, for the per-step passes
    std::vector<btBroadphaseProxy*> leaving; // scratch for RemoveBodies

    StatefulEventTracker<StatefulTriggerEvent> triggerEvents;
    StatefulEventTracker<StatefulCollisionEvent> collisionEvents;
    PhysicsContacts contacts;
    CrowdSeparation crowd;

    Impl()
    {
        world.setGravity(btVector3(0.0f, -kGravity, 0.0f));
        // This replaces Bullet's group and mask test. Bullet keeps only the pointer, so the filter
        // has to live as long as the broadphase.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    }

    // Runs before the members are destroyed, so the world lets go of each rigid body while it
    // still exists. The map would otherwise free them first, since it is declared after the world.
    ~Impl()
    {
        for (PhysicsBody* body : bodies)
        {
            world.removeRigidBody(body->rigidBody.get());
        }
    }

    static constexpr uint64_t kUpperHalfLimit = uint64_t(1) << 22;

    PhysicsBody* Find(uint64_t id) const
    {
        const uint64_t upper = id >> 32;
        if (upper < byUpperHalf.size())
        {
            PhysicsBody* body = byUpperHalf[upper];
            if (body != nullptr && body->id == id)
            {
                return body;
            }
        }
        const auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second.get();
    }

    void RememberUpperHalf(PhysicsBody& body)
    {
        const uint64_t upper = body.id >> 32;
        if (upper >= kUpperHalfLimit)
        {
            return;
        }
        if (upper >= byUpperHalf.size())
        {
            byUpperHalf.resize(upper + 1, nullptr);
        }
        byUpperHalf[upper] = &body;
    }

    void ForgetUpperHalf(const PhysicsBody& body)
    {
        const uint64_t upper = body.id >> 32;
        if (upper < byUpperHalf.size() && byUpperHalf[upper] == &body)
        {
            byUpperHalf[upper] = nullptr;
        }
    }

    // Before a ray cast: the bounds of the bodies placed since the last step.
    void RefreshStaleBounds()
    {
        for (const uint64_t id : staleBounds)
        {
            if (PhysicsBody* body = Find(id))
            {
                world.updateSingleAabb(body->rigidBody.get());
            }
        }
        staleBounds.clear();
    }

    // For the calls that change a body, where an unknown id is logged; the queries use Find and
    // stay silent.
    PhysicsBody* FindOrLog(uint64_t id, const char* operation) const
    {
        PhysicsBody* body = Find(id);
        if (!body)
        {
            Log::Error(Format("PhysicsWorld::{0}: no body {1}", {operation, IdText(id)}));
        }
        return body;
    }

    // The Bullet body sits at the collider's centre; the caller's transform is the body's origin.
    static btTransform CentreTransform(const PhysicsBody& body, glm::vec3 position, glm::quat rotation)
    {
        // With a centre of (0, 1, 0), a body at the origin turned 90 degrees about z has its
        // Bullet body at (-1, 0, 0). OriginTransform subtracts the same turned offset and gets the
        // origin back.
        const glm::quat unit = glm::normalize(rotation);
        return BulletMath::ToBullet(position + unit * body.collider.center, unit);
    }

    // Worked out once after each move: the bridge asks for it when it hands the body over and again when it
    // reads the body back.
    static BodyTransform OriginTransform(const PhysicsBody& body)
    {
        if (!body.origin)
        {
            const btTransform& t = body.rigidBody->getWorldTransform();
            const glm::quat rotation = FromBullet(t.getRotation());
            body.origin = BodyTransform{FromBullet(t.getOrigin()) - rotation * body.collider.center, rotation};
        }
        return *body.origin;
    }

    void Create(uint64_t id, const BodyDesc& desc);
    void Reenter(PhysicsBody& body, const BodyDesc& desc);
    void Update(PhysicsBody& body, const BodyDesc& desc);
    void Configure(PhysicsBody& body, const BodyDesc& desc);
    void Place(PhysicsBody& body, glm::vec3 position, glm::quat rotation);
    void SetMass(PhysicsBody& body, const PhysicsMass& mass);
    void SetDynamicVelocity(PhysicsBody& body, const PhysicsVelocity& velocity);
    void SetGravity(PhysicsBody& body);
    void SetEventFlags(PhysicsBody& body, const BodyDesc& desc);
    void Remove(PhysicsBody& body);
    void PrepareStep(float dt);
};

void PhysicsWorld::Impl::Create(uint64_t id, const BodyDesc& desc)
{
    auto body = std::make_unique<PhysicsBody>();
    body->id = id;
    body->slot = bodies.size();
    body->collider = desc.collider;
    body->motion = MotionOf(desc);
    body->crowd = desc.crowd;
    body->shape = std::make_unique<BulletShape>(desc.collider);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body->shape->Get());
    body->rigidBody = std::make_unique<btRigidBody>(info);
    body->rigidBody->setUserPointer(body.get());
    Configure(*body, desc);
    bodies.push_back(body.get());
    PhysicsBody& added = *body;
    byId.emplace(id, std::move(body));
    RememberUpperHalf(added);
    world.addRigidBody(added.rigidBody.get(), PhysicsPairFilter::ProxyGroupOf(added), -1);
    SetGravity(added); // after adding: adding sets the world's gravity on the body
}

// A new shape, filter or kind of motion changes which pairs the body forms: taking it out of the world
// and putting it back drops its old pairs and lets the broadphase pair it afresh.
void PhysicsWorld::Impl::Reenter(PhysicsBody& body, const BodyDesc& desc)
{
    btRigidBody& rigidBody = *body.rigidBody;
    world.removeRigidBody(&rigidBody);
    if (body.collider != desc.collider)
    {
        auto shape = std::make_unique<BulletShape>(desc.collider);
        rigidBody.setCollisionShape(shape->Get());
        body.shape = std::move(shape);
        body.collider = desc.collider;
    }
    body.motion = MotionOf(desc);
    body.crowd = desc.crowd;
    body.kinematicTarget.reset();
    Configure(body, desc);
    world.addRigidBody(&rigidBody, PhysicsPairFilter::ProxyGroupOf(body), -1);
    SetGravity(body); // after adding, as above
}

// Applies everything in `desc` but the collider to a body that is not in the world.
void PhysicsWorld::Impl::Configure(PhysicsBody& body, const BodyDesc& desc)
{
    if (RequestedMotion(desc) != body.motion)
    {
        Log::Warning(Format("PhysicsWorld: body {0} has a triangle mesh, which cannot be dynamic; it is kinematic",
                            {IdText(body.id)}));
    }
    btRigidBody& rigidBody = *body.rigidBody;
    body.mass = desc.mass;
    body.gravityFactor = desc.gravityFactor;
    body.damping = desc.damping;
    body.massOverride = desc.massOverride;
    SetEventFlags(body, desc);

    rigidBody.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    int flags =
        rigidBody.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.motion == MotionType::Dynamic)
    {
        SetMass(body, *desc.mass);
    }
    flags |= body.motion == MotionType::Static      ? btCollisionObject::CF_STATIC_OBJECT
             : body.motion == MotionType::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                    : 0;
    if (body.collider.isTrigger)
    {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    rigidBody.setCollisionFlags(flags);
    rigidBody.setDamping(0.0f, 0.0f); // damping is applied before each step, see PrepareStep
    // Nothing sleeps: a sleeping body stops refreshing its contacts, and its events would go stale.
    rigidBody.forceActivationState(body.motion == MotionType::Static ? ACTIVE_TAG : DISABLE_DEACTIVATION);

    const btTransform pose = CentreTransform(body, desc.position, desc.rotation);
    rigidBody.setWorldTransform(pose);
    rigidBody.setInterpolationWorldTransform(pose); // a kinematic body would otherwise fly in from the old pose
    body.origin.reset();
    rigidBody.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigidBody.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.kinematicVelocity = body.motion == MotionType::Kinematic ? desc.velocity : PhysicsVelocity{};
    if (body.motion == MotionType::Dynamic)
    {
        SetDynamicVelocity(body, desc.velocity);
    }
}

// Changes a body in place, keeping its pairs, so collider and motion must match the description.
// Pose, mass, velocity and gravity reach Bullet only where they differ.
void PhysicsWorld::Impl::Update(PhysicsBody& body, const BodyDesc& desc)
{
    const BodyTransform now = OriginTransform(body);
    // The comparison is exact. A pose taken from GetTransform comes from the same calculation, so
    // writing it back unchanged does not place the body again.
    const bool turned = desc.rotation != now.rotation && desc.rotation != -now.rotation; // q and -q agree
    if (desc.position != now.position || turned)
    {
        Place(body, desc.position, desc.rotation);
    }
    if (body.motion == MotionType::Dynamic)
    {
        // The new mass is set before the gravity factor is compared; SetMass works out gravity
        // with the old factor, and a changed factor is then applied on top.
        if (desc.mass != body.mass)
        {
            SetMass(body, *desc.mass);
            body.mass = desc.mass;
        }
        const PhysicsVelocity current{FromBullet(body.rigidBody->getLinearVelocity()),
                                      FromBullet(body.rigidBody->getAngularVelocity())};
        if (desc.velocity != current)
        {
            SetDynamicVelocity(body, desc.velocity);
        }
        if (desc.gravityFactor != body.gravityFactor)
        {
            body.gravityFactor = desc.gravityFactor;
            SetGravity(body);
        }
    }
    else
    {
        // Bullet is not told, since a body that is not dynamic has zero mass there; the value is
        // only remembered.
        body.mass = desc.mass;
    }
    if (body.motion == MotionType::Kinematic)
    {
        body.kinematicVelocity = desc.velocity;
    }
    body.damping = desc.damping;
    body.massOverride = desc.massOverride;
    SetEventFlags(body, desc);
}

void PhysicsWorld::Impl::Place(PhysicsBody& body, glm::vec3 position, glm::quat rotation)
{
    const btTransform pose = CentreTransform(body, position, rotation);
    if (body.motion == MotionType::Kinematic)
    {
        body.kinematicTarget = pose;
        return;
    }
    // A dynamic body jumps: no interpolated sweep from its old place.
    body.rigidBody->setCenterOfMassTransform(pose);
    body.rigidBody->setInterpolationWorldTransform(pose);
    body.origin.reset();
    staleBounds.push_back(body.id); // ray casts before the next step see it at its new place
}

void PhysicsWorld::Impl::SetMass(PhysicsBody& body, const PhysicsMass& mass)
{
    body.rigidBody->setMassProps(1.0f / mass.InverseMass, InertiaOf(mass));
    body.rigidBody->updateInertiaTensor();
    // A body that cannot turn (the characters) has no gyroscopic torque to work out each step.
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    const int flags = body.rigidBody->getFlags() & ~gyroscopic;
    body.rigidBody->setFlags(mass.InverseInertia == glm::vec3(0.0f) ? flags : flags | gyroscopic);
    SetGravity(body); // Bullet keeps gravity as a force, which depends on the mass
}

void PhysicsWorld::Impl::SetDynamicVelocity(PhysicsBody& body, const PhysicsVelocity& velocity)
{
    body.rigidBody->setLinearVelocity(ToBullet(velocity.Linear));
    body.rigidBody->setAngularVelocity(ToBullet(velocity.Angular));
}

// A factor of 0.5 gives a downward pull of 4.905. It has to run again after the mass changes or
// the body is added, because both affect the gravity Bullet has stored.
void PhysicsWorld::Impl::SetGravity(PhysicsBody& body)
{
    const float factor = body.motion == MotionType::Dynamic ? body.gravityFactor.Value : 0.0f;
    body.rigidBody->setGravity(world.getGravity() * factor);
}

// Compares the old flags with the new ones, so the trackers must be told before the flags are
// overwritten. A body that stops asking for a kind of event is forgotten by that tracker.
void PhysicsWorld::Impl::SetEventFlags(PhysicsBody& body, const BodyDesc& desc)
{
    if (body.raiseTriggerEvents && !desc.raiseTriggerEvents)
    {
        triggerEvents.Forget(body.id);
    }
    if (body.raiseCollisionEvents && !desc.raiseCollisionEvents)
    {
        collisionEvents.Forget(body.id);
    }
    body.raiseTriggerEvents = desc.raiseTriggerEvents;
    body.raiseCollisionEvents = desc.raiseCollisionEvents;
}

void PhysicsWorld::Impl::Remove(PhysicsBody& body)
{
    const uint64_t id = body.id;
    world.removeRigidBody(body.rigidBody.get());
    triggerEvents.Forget(id);
    collisionEvents.Forget(id);
    PhysicsBody* last = bodies.back();
    bodies[body.slot] = last;
    last->slot = body.slot;
    bodies.pop_back();
    ForgetUpperHalf(body);
    byId.erase(id);
}

// Before Bullet steps: damping for dynamic bodies, the pose each kinematic body must reach by the end of
// the step (Bullet derives the velocity it pushes with from that pose), then the crowd kept apart.
void PhysicsWorld::Impl::PrepareStep(float dt)
{
    for (PhysicsBody* body : bodies)
    {
        btRigidBody& rigidBody = *body->rigidBody;
        if (body->motion == MotionType::Dynamic)
        {
            if (body->damping.Linear > 0.0f)
            {
                rigidBody.setLinearVelocity(rigidBody.getLinearVelocity() / (1.0f + dt * body->damping.Linear));
            }
            if (body->damping.Angular > 0.0f)
            {
                rigidBody.setAngularVelocity(rigidBody.getAngularVelocity() / (1.0f + dt * body->damping.Angular));
            }
            continue;
        }
        if (body->motion != MotionType::Kinematic)
        {
            continue;
        }
        if (body->ZeroesVelocity())
        {
            body->kinematicVelocity = PhysicsVelocity{};
        }
        btTransform next;
        if (body->kinematicTarget)
        {
            next = *body->kinematicTarget;
            body->kinematicTarget.reset();
        }
        else
        {
            btTransformUtil::integrateTransform(rigidBody.getWorldTransform(), ToBullet(body->kinematicVelocity.Linear),
                                                ToBullet(body->kinematicVelocity.Angular), dt, next);
        }
        rigidBody.setWorldTransform(next);
        body->origin.reset();
    }
    crowd.Prepare(bodies, dispatcher, dt);
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}

// Defined here because destroying the pointer needs the complete Impl, which only this source file
// has.
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::AddOrUpdateBody(uint64_t id, const BodyDesc& desc)
{
    if (const auto problem = FindDescProblem(desc))
    {
        Log::Error(Format("PhysicsWorld::AddOrUpdateBody: body {0} refused: {1}", {IdText(id), *problem}));
        return false;
    }
    PhysicsBody* body = _impl->Find(id);
    if (!body)
    {
        _impl->Create(id, desc);
        return true;
    }
    if (body->collider != desc.collider || body->motion != MotionOf(desc) || body->crowd != desc.crowd)
    {
        _impl->Reenter(*body, desc);
        return true;
    }
    _impl->Update(*body, desc);
    return true;
}

bool PhysicsWorld::RemoveBody(uint64_t id)
{
    return RemoveBodies(std::span<const uint64_t>(&id, 1)) == 1;
}

size_t PhysicsWorld::RemoveBodies(std::span<const uint64_t> ids)
{
    // Their pairs are noted in one walk over the broadphase's pairs; then each leaves as RemoveBody has it.
    std::vector<btBroadphaseProxy*>& leaving = _impl->leaving;
    leaving.clear();
    for (const uint64_t id : ids)
    {
        if (const PhysicsBody* body = _impl->Find(id))
        {
            leaving.push_back(body->rigidBody->getBroadphaseHandle());
        }
    }
    _impl->pairs.PrepareRemovals(leaving);
    size_t removed = 0;
    for (const uint64_t id : ids)
    {
        if (PhysicsBody* body = _impl->Find(id))
        {
            _impl->Remove(*body);
            ++removed;
        }
    }
    _impl->pairs.EndRemovals();
    return removed;
}

bool PhysicsWorld::HasBody(uint64_t id) const
{
    return _impl->Find(id) != nullptr;
}

size_t PhysicsWorld::BodyCount() const
{
    return _impl->bodies.size();
}

bool PhysicsWorld::SetTransform(uint64_t id, glm::vec3 position, glm::quat rotation)
{
    PhysicsBody* body = _impl->FindOrLog(id, "SetTransform");
    if (!body)
    {
        return false;
    }
    if (!IsUsablePose(position, rotation))
    {
        Log::Error(Format("PhysicsWorld::SetTransform: body {0}: the position is not finite or the rotation is not "
                          "a usable quaternion",
                          {IdText(id)}));
        return false;
    }
    _impl->Place(*body, position, rotation);
    return true;
}

std::optional<BodyTransform> PhysicsWorld::GetTransform(uint64_t id) const
{
    const PhysicsBody* body = _impl->Find(id);
    if (!body)
    {
        return std::nullopt;
    }
    // For a kinematic body this is the pose of the last step, even when a new target is waiting.
    return Impl::OriginTransform(*body);
}

std::optional<PhysicsVelocity> PhysicsWorld::GetVelocity(uint64_t id) const
{
    const PhysicsBody* body = _impl->Find(id);
    if (!body)
    {
        return std::nullopt;
    }
    switch (body->motion)
    {
    case MotionType::Static:
        return PhysicsVelocity{};
    case MotionType::Kinematic:
        // This is the velocity that was set, not the one Bullet derives when the body is moved to
        // a target pose.
        return body->kinematicVelocity;
    case MotionType::Dynamic:
        break;
    }
    return PhysicsVelocity{FromBullet(body->rigidBody->getLinearVelocity()),
                           FromBullet(body->rigidBody->getAngularVelocity())};
}

bool PhysicsWorld::SetVelocity(uint64_t id, const PhysicsVelocity& velocity)
{
    PhysicsBody* body = _impl->FindOrLog(id, "SetVelocity");
    if (!body)
    {
        return false;
    }
    if (body->motion == MotionType::Static || !Math::IsFinite(velocity.Linear) || !Math::IsFinite(velocity.Angular))
    {
        Log::Error(Format("PhysicsWorld::SetVelocity: body {0}: a static body or a velocity that is not finite",
                          {IdText(id)}));
        return false;
    }
    if (body->motion == MotionType::Kinematic)
    {
        // Used by the next PrepareStep, unless a target pose is waiting; the target then decides
        // that step's movement.
        body->kinematicVelocity = velocity;
        return true;
    }
    _impl->SetDynamicVelocity(*body, velocity);
    return true;
}

bool PhysicsWorld::ApplyImpulse(uint64_t id, glm::vec3 impulse)
{
    PhysicsBody* body = _impl->FindOrLog(id, "ApplyImpulse");
    if (!body)
    {
        return false;
    }
    if (!Math::IsFinite(impulse))
    {
        Log::Error(Format("PhysicsWorld::ApplyImpulse: body {0}: the impulse is not finite", {IdText(id)}));
        return false;
    }
    // A static or kinematic body accepts the call without effect and still gives true. On a
    // dynamic body the velocity changes at once: an impulse of 10 on a mass of 2 adds 5.
    if (body->motion == MotionType::Dynamic)
    {
        body->rigidBody->applyCentralImpulse(ToBullet(impulse));
    }
    return true;
}

void PhysicsWorld::Step(float dt)
{
    if (!(std::isfinite(dt) && dt > 0.0f))
    {
        Log::Error(Format("PhysicsWorld::Step: the step must be > 0 seconds, got {0}", {std::to_string(dt)}));
        return;
    }
    // 1. Damping and kinematic poses for this step. The crowd's search for pairs comes soon after: when it
    // took several threads in the last step, they wake now, not when it starts.
    if (_impl->crowd.SearchedOnSeveralThreads())
    {
        WakeParallelWorkers();
    }
    _impl->PrepareStep(dt);
    // 2. Exactly one Bullet step: contacts found at its start, then solved and integrated.
    _impl->staleBounds.clear(); // the step brings every body's bounds up to date
    _impl->dispatcher.ClearTriggerOverlaps();
    _impl->world.stepSimulation(dt, 0, dt);
    _impl->crowd.Finish();
    for (PhysicsBody* body : _impl->bodies)
    {
        body->origin.reset(); // the step moved it
    }
    // 3. Contacts of this step become the events of the bodies that asked for them.
    _impl->contacts.Read(_impl->dispatcher);
    _impl->triggerEvents.Update(_impl->contacts.triggers);
    _impl->collisionEvents.Update(_impl->contacts.collisions);
}

// The span is a view and owns nothing, so a caller that needs the events for longer has to copy
// them.
std::span<const StatefulTriggerEvent> PhysicsWorld::GetTriggerEvents(uint64_t id) const
{
    return _impl->triggerEvents.EventsOf(id);
}

std::span<const StatefulCollisionEvent> PhysicsWorld::GetCollisionEvents(uint64_t id) const
{
    return _impl->collisionEvents.EventsOf(id);
}

std::optional<RaycastHit> PhysicsWorld::CastRay(glm::vec3 from, glm::vec3 to, const CollisionFilter& filter) const
{
    _impl->RefreshStaleBounds();
    return PhysicsRayCast::Closest(_impl->world, from, to, filter);
}

std::vector<RaycastHit> PhysicsWorld::CastRayAll(glm::vec3 from, glm::vec3 to, const CollisionFilter& filter) const
{
    _impl->RefreshStaleBounds();
    return PhysicsRayCast::All(_impl->world, from, to, filter);
}

} // namespace Engine
