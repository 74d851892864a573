/*
 * Passes authored settings to the object's one Rigidbody on waking and damps its velocity each
 * physics step.
 */
#include "flow/vfx/EffectsRigidbody.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace VFX
{

void EffectsRigidbody::Awake()
{
    Engine::Rigidbody* body = gameObject().GetComponent<Engine::Rigidbody>();
    // A body already on the object is reused and its settings overwritten.
    if (body == nullptr)
    {
        body = gameObject().AddComponent<Engine::Rigidbody>();
    }
    if (body == nullptr)
    {
        return;
    }
    body->mass = mass;
    body->useGravity = useGravity;
    body->isKinematic = isKinematic;
    body->freezeRotation = freezeRotation;
}

void EffectsRigidbody::FixedUpdate()
{
    Engine::Rigidbody* body = gameObject().GetComponent<Engine::Rigidbody>();
    if (drag <= 0.0f || body == nullptr)
    {
        return;
    }
    // Dividing never reverses the motion: drag 2 with a 0.02 s step divides by 1.04.
    body->velocity /= 1.0f + drag * Engine::Time::fixedDeltaTime();
}

} // namespace VFX
