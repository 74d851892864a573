/*
 * Launches a bullet and sees to it that it ends just once. Shoot gives the push; a collision, a
 * trigger contact or the timer set in Start leads to End, where _ended lets the first caller
 * through and turns later ones away.
 */
#include "flow/vfx/ShootingProjectileController.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace VFX::TestScene
{

namespace
{

// A direction drawn uniformly over the unit sphere.
glm::vec3 RandomUnitVector()
{
    // Uniform z with a uniform angle spreads points evenly over the sphere's area. The ring at
    // that height has radius sqrt(1 - z * z), so z = 0.6 gives 0.8.
    const float z = Engine::GlobalRandom::Range(-1.0f, 1.0f);
    const float angle = Engine::GlobalRandom::Range(0.0f, glm::two_pi<float>());
    const float ring = std::sqrt(1.0f - z * z);
    return glm::vec3(ring * std::cos(angle), ring * std::sin(angle), z);
}

} // namespace

void ShootingProjectileController::Start()
{
    // A bullet that has already ended needs no timer.
    if (_ended)
    {
        return;
    }
    _selfDestruct =
        Engine::Tween::DelayedCall(TIME_TO_SELF_DESTRUCT, [this] { End(); }).SetOwner(DestroyCancellationToken());
}

void ShootingProjectileController::Shoot(glm::vec3 direction)
{
    const glm::vec3 spread = RandomUnitVector() * Engine::GlobalRandom::Range(0.0f, kMaxSpread);
    // For a unit direction, a spread of at most 0.05 tilts the shot by no more than about 2.9
    // degrees; normalising keeps the impulse's size equal to speed.
    const glm::vec3 aimed = glm::normalize(direction + spread);
    if (Engine::Rigidbody* rigidbody = Body())
    {
        rigidbody->AddForce(speed * aimed, Engine::ForceMode::Impulse);
    }
}

void ShootingProjectileController::OnCollisionEnter(const Engine::Collision& /*collision*/)
{
    End();
}

void ShootingProjectileController::OnTriggerEnter(Engine::Collider& /*other*/)
{
    End();
}

void ShootingProjectileController::End()
{
    if (_ended)
    {
        return;
    }
    _ended = true;
    _selfDestruct.Kill();
    const Engine::Transform& own = transform();
    if (projectileImpactEffect)
    {
        // The effect is placed one forward vector back: from (0, 0, 5) to (0, 0, 4) for a forward
        // of (0, 0, 1).
        const glm::vec3 behind = own.position() - own.forward();
        if (Engine::GameObject* impact =
                Engine::Instantiate(projectileImpactEffect, behind, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
        {
            if (Engine::ParticleSystem* particles = impact->GetComponent<Engine::ParticleSystem>())
            {
                particles->Play(true);
            }
        }
    }
    Engine::Destroy(&gameObject());
}

Engine::Rigidbody* ShootingProjectileController::Body()
{
    if (!body)
    {
        body = Engine::Ref<Engine::Rigidbody>(gameObject().GetComponent<Engine::Rigidbody>());
    }
    if (!body)
    {
        Engine::Log::Error(Engine::Format("ShootingProjectileController on \"{0}\": no Rigidbody; the bullet is "
                                          "not pushed",
                                          {gameObject().name()}));
    }
    return body.Get();
}

} // namespace VFX::TestScene
