/*
 * Times the gun and spawns its bullets. Update tries a shot while the button is held, and TryShoot
 * lets it through to Shoot once the timer has run long enough. The timer also runs while the
 * button is up, so a rested gun fires at once.
 */
#include "flow/vfx/ShootingController.h"

#include "engine/content/Instantiate.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "flow/vfx/ShootingProjectileController.h"

namespace VFX::TestScene
{

namespace
{

constexpr int kRightMouseButton = 1;

} // namespace

void ShootingController::Update()
{
    if (Engine::Input::GetMouseButton(kRightMouseButton))
    {
        TryShoot();
    }
    _timeSinceLastShot += Engine::Time::deltaTime();
}

void ShootingController::TryShoot()
{
    // Ten shots a second need a gap of 0.1 s; shotsPerSecond must stay above zero for this
    // division.
    if (_timeSinceLastShot < 1.0f / shotsPerSecond)
    {
        return;
    }
    Shoot();
}

void ShootingController::Shoot()
{
    if (shotFlash)
    {
        shotFlash->Play(true);
    }
    if (bulletShells)
    {
        bulletShells->Play(true);
    }
    _timeSinceLastShot = 0.0f;
    if (!bulletsSpawnPosition)
    {
        return;
    }
    const glm::vec3 direction = bulletsSpawnPosition->forward();
    Engine::GameObject* bullet = Engine::Instantiate(shootingProjectilePrefab, bulletsSpawnPosition->position(),
                                                     Engine::Math::LookRotation(direction));
    if (bullet == nullptr)
    {
        return;
    }
    if (auto* projectile = bullet->GetComponent<ShootingProjectileController>())
    {
        projectile->Shoot(direction);
    }
}

} // namespace VFX::TestScene
