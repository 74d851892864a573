/*
 * Picks the attack animation speed of a level through the lookup helper of CharacterSettingsSO.
 */
#include "simulation/state/MeleeWeaponSettingsSO.h"

#include "simulation/state/CharacterSettingsSO.h"

float MeleeWeaponSettingsSO::GetAnimSpeed(int level) const
{
    return CharacterSettingsSO::GetValueFromArray(_animSpeed, level);
}
