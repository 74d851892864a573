/*
 * Turns solid and trigger contacts alike into one check, HitBy, which lets only the two projectile
 * kinds through and passes a random damage amount to the health controller.
 */
#include "flow/vfx/DummyDamageOnHit.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "flow/vfx/BazookaProjectileController.h"
#include "flow/vfx/ShootingProjectileController.h"

#include <algorithm>

namespace VFX::TestScene
{

void DummyDamageOnHit::OnCollisionEnter(const Engine::Collision& collision)
{
    if (const Engine::GameObject* other = collision.gameObject.Get())
    {
        HitBy(*other);
    }
}

void DummyDamageOnHit::OnTriggerEnter(Engine::Collider& other)
{
    HitBy(other.gameObject());
}

void DummyDamageOnHit::HitBy(const Engine::GameObject& other)
{
    const bool projectile = other.GetComponent<ShootingProjectileController>() != nullptr ||
                            other.GetComponent<BazookaProjectileController>() != nullptr;
    if (!projectile || !healthController)
    {
        return;
    }
    // Sorting the bounds lets them be authored in either order; the + 1 keeps the larger one
    // reachable, so 10 and 20, or 20 and 10, both give Range(10, 21).
    const int low = std::min(minDamage, maxDamage);
    const int high = std::max(minDamage, maxDamage);
    healthController->TakeDamage(Engine::GlobalRandom::Range(low, high + 1));
}

} // namespace VFX::TestScene
