/*
 * Reads range and firing interval by level through one shared helper, so both treat levels alike.
 */
#include "building/FenceTurretSettingsSO.h"

#include "simulation/state/CharacterSettingsSO.h"

float FenceTurretSettingsSO::GetDistance(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_distance, level);
}

float FenceTurretSettingsSO::GetFireRate(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_fireRate, level);
}
