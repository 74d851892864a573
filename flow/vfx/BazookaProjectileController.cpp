/*
 * Carries a rocket from launch to explosion: Launch turns it and pushes its body, and a trigger
 * contact leads to Explode, which spawns the effect and destroys the object.
 */
#include "flow/vfx/BazookaProjectileController.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace VFX::TestScene
{

void BazookaProjectileController::Launch(glm::vec3 direction)
{
    transform().SetRotation(Engine::Math::LookRotation(direction));
    if (Engine::Rigidbody* rigidbody = Body())
    {
        // The push scales with the length of `direction`, which is not normalised here: at
        // startVelocity 10 a unit vector adds 10, one of length 2 adds 20.
        rigidbody->AddForce(startVelocity * direction, Engine::ForceMode::VelocityChange);
    }
}

void BazookaProjectileController::OnTriggerEnter(Engine::Collider& /*other*/)
{
    Explode();
}

void BazookaProjectileController::Explode()
{
    if (_exploded)
    {
        return;
    }
    // Set before anything is spawned, so a further contact that arrives before the object is gone
    // returns above.
    _exploded = true;
    if (explosionPrefab)
    {
        if (Engine::GameObject* explosion =
                Engine::Instantiate(explosionPrefab, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
        {
            if (Engine::ParticleSystem* particles = explosion->GetComponent<Engine::ParticleSystem>())
            {
                particles->Play(true);
            }
        }
    }
    Engine::Destroy(&gameObject());
}

Engine::Rigidbody* BazookaProjectileController::Body()
{
    // A body found here is kept, so later calls skip the search.
    if (!body)
    {
        body = Engine::Ref<Engine::Rigidbody>(gameObject().GetComponent<Engine::Rigidbody>());
    }
    if (!body)
    {
        Engine::Log::Error(Engine::Format("BazookaProjectileController on \"{0}\": no Rigidbody; the rocket is "
                                          "not launched",
                                          {gameObject().name()}));
    }
    return body.Get();
}

} // namespace VFX::TestScene
