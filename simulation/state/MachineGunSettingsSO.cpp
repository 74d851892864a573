/*
 * Answers a gun's per-level values from its tables, using the shared lookup that repeats the last
 * entry for levels past the end.
 */
#include "simulation/state/MachineGunSettingsSO.h"

#include "simulation/state/CharacterSettingsSO.h"

int MachineGunSettingsSO::GetDamage(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_damage, level);
}

int MachineGunSettingsSO::GetHitAmount(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_hitAmount, level);
}

float MachineGunSettingsSO::GetImpulse(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_impulse, level);
}

float MachineGunSettingsSO::GetFireRate(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_fireRate, level);
}

// No spread at any level, to go with the single bullet of GetBulletAmount.
float MachineGunSettingsSO::GetAngle(int) const
{
    return 0.0f;
}

int MachineGunSettingsSO::GetBulletAmount(int) const
{
    return 1;
}
