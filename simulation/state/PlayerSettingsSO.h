#pragma once

#include "simulation/state/CharacterSettingsSO.h"
#include "simulation/state/ContentLimits.h"

// A hero's settings: the character values plus the hero's fire-rate factor.
class PlayerSettingsSO : public CharacterSettingsSO
{
public:
    // Factor on the seconds between volleys of every weapon the hero holds; below 1 shoots faster.
    float fireRateMod = 1.0f;

    // Zero would make every weapon fire every frame.
    OUTPOST_DERIVED_FIELDS(PlayerSettingsSO, CharacterSettingsSO,
                           OUTPOST_FIELD(fireRateMod, Engine::Above(0),
                                         Engine::Between(ContentLimits::kMinFireRateMod,
                                                         ContentLimits::kMaxFireRateMod)));
};
