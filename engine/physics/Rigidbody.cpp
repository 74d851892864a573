/*
 * Pushes either change `velocity` at once or add up in `_pendingAcceleration` until the physics
 * step takes them; drag then shrinks `velocity` each fixed step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <string>

namespace Engine
{

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode)
{
    if (!Math::IsFinite(force))
    {
        Log::Error(
            Format("Rigidbody on \"{0}\": AddForce with a force that is not finite; ignored", {gameObject().name()}));
        return;
    }
    if (isKinematic)
    {
        return;
    }
    switch (mode)
    {
    case ForceMode::Force:
        // Mass is applied at the time of the call: 10 N on 2 kg adds 5 m/s², whatever `mass`
        // becomes later.
        _pendingAcceleration += force / UsableMass();
        break;
    case ForceMode::Acceleration:
        _pendingAcceleration += force;
        break;
    case ForceMode::Impulse:
        velocity += force / UsableMass();
        break;
    case ForceMode::VelocityChange:
        velocity += force;
        break;
    }
}

void Rigidbody::FixedUpdate()
{
    if (drag > 0.0f)
    {
        // Dividing never reverses the motion: with drag 100 and a 0.02 s step, velocity falls to a
        // third, where multiplying by 1 - drag * dt would flip it.
        velocity /= 1.0f + drag * Time::fixedDeltaTime();
    }
}

Collider* Rigidbody::ShapeCollider() const
{
    for (Collider* collider : gameObject().GetComponents<Collider>())
    {
        if (collider->isActiveAndEnabled())
        {
            return collider;
        }
    }
    return nullptr;
}

float Rigidbody::UsableMass()
{
    // Infinity would pass `> 0` alone and turn each force / mass into zero.
    if (std::isfinite(mass) && mass > 0.0f)
    {
        return mass;
    }
    if (!_reportedMass)
    {
        _reportedMass = true;
        Log::Error(Format("Rigidbody on \"{0}\": mass must be > 0, got {1}; simulating it as 1 kg",
                          {gameObject().name(), std::to_string(mass)}));
    }
    return 1.0f;
}

} // namespace Engine
