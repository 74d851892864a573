/*
 * Looks up the zone index, damage and health for a level, each in its own array, so the arrays may
 * differ in length.
 */
#include "building/AgroFenceSettingsSO.h"

#include "simulation/state/CharacterSettingsSO.h"

int AgroFenceSettingsSO::GetDistance(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_distance, level);
}

int AgroFenceSettingsSO::GetDamage(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_damage, level);
}

int AgroFenceSettingsSO::GetHealth(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_health, level);
}
