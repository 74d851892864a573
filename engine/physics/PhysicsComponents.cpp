/*
 * Derives the inverse mass and inertia of a solid body by building a temporary BulletShape from
 * the collider, once FindProblem() has passed it.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletShape.h"
#include "engine/physics/PhysicsCollider.h"

namespace Engine
{

PhysicsMass PhysicsMass::CreateDynamic(const PhysicsCollider& collider, float mass)
{
    if (const auto problem = collider.FindProblem())
    {
        Log::Error(Format("PhysicsMass::CreateDynamic: invalid collider ({0}); the body stays kinematic", {*problem}));
        return PhysicsMass{0.0f, glm::vec3(0.0f)};
    }
    // Negated so that a NaN mass also ends up kinematic.
    if (!(mass > 0.0f))
    {
        return PhysicsMass{0.0f, glm::vec3(0.0f)};
    }
    const btVector3 inertia = BulletShape(collider).LocalInertia(mass);
    using BulletMath::ReciprocalOrZero;
    // A sphere of mass 2 and radius 0.5 has inertia 0.4 * 2 * 0.25 = 0.2, giving inverse mass 0.5
    // and inverse inertia 5 per axis.
    return PhysicsMass{1.0f / mass, glm::vec3(ReciprocalOrZero(inertia.x()), ReciprocalOrZero(inertia.y()),
                                              ReciprocalOrZero(inertia.z()))};
}

} // namespace Engine
