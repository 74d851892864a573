/*
 * Hides the turret, starts the effect and schedules the turret's return on a tween owned by this
 * behaviour. Either reference may be unset; its step is then skipped.
 */
#include "flow/vfx/ElectricTurretSpawn.h"

namespace VFX::TestScene
{

void ElectricTurretSpawn::Spawn()
{
    // A repeated Spawn drops the pending return, so the delay counts from the latest call.
    _showTurret.Kill();
    if (turretToShow)
    {
        turretToShow->SetActive(false);
    }
    if (spawnEffect)
    {
        spawnEffect->Play(true);
    }
    _showTurret = Engine::Tween::DelayedCall(kShowDelay,
                                             [this]
                                             {
                                                 if (turretToShow)
                                                 {
                                                     turretToShow->SetActive(true);
                                                 }
                                             })
                      .SetOwner(DestroyCancellationToken());
}

} // namespace VFX::TestScene
