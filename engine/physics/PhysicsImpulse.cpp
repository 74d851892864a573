/*
 * Pushes bodies by changing their velocity components directly; the entity overload only looks up
 * the two components and hands them to the arithmetic one, which does the finite check for both.
 */
#include "engine/physics/PhysicsImpulse.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityManager.h"

namespace Engine::PhysicsImpulse
{

void ApplyLinear(PhysicsVelocity& velocity, const PhysicsMass& mass, glm::vec3 impulse)
{
    if (!Math::IsFinite(impulse))
    {
        Log::Error("PhysicsImpulse::ApplyLinear: the impulse is not finite; the velocity stays as it was");
        return;
    }
    velocity.Linear += impulse * mass.InverseMass;
}

bool ApplyLinear(EntityManager& entities, Entity entity, glm::vec3 impulse)
{
    PhysicsVelocity* velocity = entities.TryGet<PhysicsVelocity>(entity);
    const PhysicsMass* mass = entities.TryGet<PhysicsMass>(entity);
    if (velocity == nullptr || mass == nullptr)
    {
        return false;
    }
    // True means both components were found; a non-finite impulse is still dropped inside this
    // call.
    ApplyLinear(*velocity, *mass, impulse);
    return true;
}

} // namespace Engine::PhysicsImpulse
