/*
 * Looks up each per-level value of the turret through one shared helper, so the four lists treat
 * levels alike: with three entries, level 5 gives the third.
 */
#include "building/TurretSettingsSO.h"

#include "simulation/state/CharacterSettingsSO.h"

float TurretSettingsSO::GetFireRate(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_fireRate, level);
}

float TurretSettingsSO::GetDistance(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_distance, level);
}

float TurretSettingsSO::GetRadius(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_radius, level);
}

float TurretSettingsSO::GetTime(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_time, level);
}
