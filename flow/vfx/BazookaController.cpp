/*
 * Polls the mouse each frame and, on a press, plays the muzzle flash, spawns a rocket and hands it
 * its flight direction.
 */
#include "flow/vfx/BazookaController.h"

#include "engine/content/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "flow/vfx/BazookaProjectileController.h"

namespace VFX::TestScene
{

namespace
{

constexpr int kLeftMouseButton = 0;

} // namespace

bool BazookaController::ReadInput() const
{
    return Engine::Input::GetMouseButtonDown(kLeftMouseButton);
}

void BazookaController::Update()
{
    if (ReadInput())
    {
        Fire();
    }
}

void BazookaController::Fire()
{
    // The flash is optional: a bazooka without one still fires.
    if (muzzleFlash)
    {
        muzzleFlash->Play(true);
    }
    if (!projectileSpawnTransform)
    {
        return;
    }
    // The rocket is created unrotated (the identity quaternion, w first); Launch below turns it
    // along the spawn transform's forward.
    Engine::GameObject* rocket =
        Engine::Instantiate(projectilePrefab, projectileSpawnTransform->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (rocket == nullptr)
    {
        return;
    }
    if (auto* projectile = rocket->GetComponent<BazookaProjectileController>())
    {
        projectile->Launch(projectileSpawnTransform->forward());
    }
}

} // namespace VFX::TestScene
