/*
 * Both getters hand their own array and the level to the shared CharacterSettingsSO lookup, which
 * applies the past-the-end rule.
 */
#include "building/AllyGirlWeaponSettingsSO.h"

#include "simulation/state/CharacterSettingsSO.h"

float AllyGirlWeaponSettingsSO::GetAngle(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_angle, level);
}

int AllyGirlWeaponSettingsSO::GetBulletAmount(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_bulletAmount, level);
}
