/*
 * Reads the car's damage, impulse and speed for a level from per-level tables, all through the
 * shared lookup GetValueFromArray.
 */
#include "building/CarSettingsSO.h"

#include "simulation/state/CharacterSettingsSO.h"

int CarSettingsSO::GetDamage(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_damage, level);
}

float CarSettingsSO::GetImpulse(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_impulse, level);
}

float CarSettingsSO::GetSpeed(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_speed, level);
}
