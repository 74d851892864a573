#include "simulation/WeaponController.h"

#include "engine/async/Awaitables.h"

#include <glm/geometric.hpp>

namespace
{

constexpr float kMinFlatLength = 1e-5f;

} // namespace

glm::vec3 WeaponController::ShootPoint() const
{
    const Engine::Transform* muzzle = _shootPoint.Get();
    return muzzle != nullptr ? muzzle->position() : transform().position();
}

void WeaponController::OnShoot()
{
    PlayAll(_playOnShoot);
    // Nothing to wait for: a task per shot would only cost.
    if (_afterDelay.empty())
    {
        return;
    }
    // Bound to this model: destroying it drops the delayed effects quietly.
    StartTask("WeaponController.PlayAfterDelay", PlayAfterDelay());
}

glm::vec3 WeaponController::ShootDir() const
{
    const Engine::Transform* muzzle = _shootPoint.Get();
    glm::vec3 forward = muzzle != nullptr ? muzzle->forward() : transform().forward();
    forward.y = 0.0f;
    // A muzzle pointing up or down leaves only rounding noise on the ground plane, not a direction.
    const float length = glm::length(forward);
    return length > kMinFlatLength ? forward / length : glm::vec3(0.0f);
}

Engine::Task<> WeaponController::PlayAfterDelay()
{
    co_await Engine::Delay(_delay, Engine::TimeKind::Scaled);
    PlayAll(_afterDelay);
}

void WeaponController::PlayAll(const std::vector<Engine::Ref<Engine::ParticleSystem>>& effects)
{
    for (const Engine::Ref<Engine::ParticleSystem>& effect : effects)
    {
        if (Engine::ParticleSystem* particles = effect.Get())
        {
            particles->Play(true);
        }
    }
}
