#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "simulation/WeaponController.h"
#include "simulation/state/GameEnums.h"

// One weapon model of a hand: the weapon type it shows and its controller, whose object is shown while the
// hand holds that type.
struct Weapon
{
    CharacterWeaponType type = CharacterWeaponType::none;
    Engine::Ref<WeaponController> weaponCon;

    OUTPOST_FIELDS(Weapon, OUTPOST_FIELD(type), OUTPOST_FIELD(weaponCon));
};
