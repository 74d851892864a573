#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace VFX
{

// Content's way to give an object a Rigidbody (the engine's class takes no authored fields): when it wakes
// it adds one with these settings. `drag` is the velocity lost per second (v /= 1 + drag × dt before each
// physics step), which keeps a body pushed by a steady force at a steady speed.
class EffectsRigidbody : public Engine::Behaviour
{
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    float drag = 0.0f;

    OUTPOST_FIELDS(EffectsRigidbody, OUTPOST_FIELD(mass, Engine::Above(0)), OUTPOST_FIELD(useGravity),
                   OUTPOST_FIELD(isKinematic), OUTPOST_FIELD(freezeRotation), OUTPOST_FIELD(drag, Engine::AtLeast(0)));

    // Before the behaviours that push the body in their fixed steps.
    int ExecutionOrder() const override { return -1000; }

protected:
    void Awake() override;
    void FixedUpdate() override;
};

} // namespace VFX
