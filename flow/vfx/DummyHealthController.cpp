/*
 * Fans one hit out to the flash and the damage number; either may be missing.
 */
#include "flow/vfx/DummyHealthController.h"

namespace VFX::TestScene
{

void DummyHealthController::TakeDamage(int amount)
{
    if (flashController)
    {
        flashController->Flash();
    }
    if (damageIndicatorSpawner)
    {
        damageIndicatorSpawner->ShowDamage(amount);
    }
}

} // namespace VFX::TestScene
