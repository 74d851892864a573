#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace Engine
{

class Collider;

enum class ForceMode
{
    Force,          // newtons: a change of velocity of force / mass per second, over the next step
    Acceleration,   // m/s²: the same whatever the mass
    Impulse,        // newton-seconds: velocity changes by impulse / mass at once
    VelocityChange, // m/s: velocity changes by this at once, whatever the mass
};

// Makes its object a body moved by the scene's physics (ScenePhysics). Its shape is the first enabled
// Collider on the same object; without one the object does not move. After each physics step a dynamic
// body's object is placed where the step left it and `velocity` reads the body's velocity; writing the
// object's transform or `velocity` between steps moves the body there or gives it that velocity. A
// kinematic body is not moved by the physics: it follows its object's transform and pushes dynamic bodies.
// Content authors its mass, gravity, kinematic and rotation switches and its drag.
class Rigidbody final : public Behaviour
{
public:
    // Before the behaviours that push the body in their fixed steps: drag takes this step's velocity down
    // before they add to it.
    static constexpr int kExecutionOrder = -1000;

    float mass = 1.0f; // kilograms, > 0
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;     // contacts never turn it
    glm::vec3 velocity{0.0f};        // m/s, world space
    glm::vec3 angularVelocity{0.0f}; // rad/s, world space
    // The share of its velocity the body loses per second: v /= 1 + drag × dt before each physics step,
    // which keeps a body pushed by a steady force at a steady speed.
    float drag = 0.0f;

    OUTPOST_FIELDS(Rigidbody, OUTPOST_FIELD(mass, Above(0)), OUTPOST_FIELD(useGravity), OUTPOST_FIELD(isKinematic),
                   OUTPOST_FIELD(freezeRotation), OUTPOST_FIELD(drag, AtLeast(0)));

    int ExecutionOrder() const override { return kExecutionOrder; }

    // Pushes the body (see ForceMode). Forces and accelerations act during the next physics step and are
    // then used up; impulses and velocity changes change `velocity` now. Ignored for kinematic bodies; a
    // non-finite force is logged and ignored.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

    // The collider that gives the body its shape, or nullptr.
    Collider* ShapeCollider() const;

protected:
    void FixedUpdate() override;

private:
    friend class ScenePhysics;

    // The mass the physics world uses: `mass`, or 1 kg (with an error logged once) when it is not > 0.
    float UsableMass();

    glm::vec3 _pendingAcceleration{0.0f};
    bool _reportedMass = false;
};

} // namespace Engine
