/*
 * Looks up damage and radius through one shared helper, so both treat a level alike.
 */
#include "building/MineSettingsSO.h"

#include "simulation/state/CharacterSettingsSO.h"

int MineSettingsSO::GetDamage(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_damage, level);
}

float MineSettingsSO::GetRadius(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_radius, level);
}
