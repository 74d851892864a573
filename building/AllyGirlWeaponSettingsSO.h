#pragma once

#include "simulation/state/MachineGunSettingsSO.h"

#include <vector>

// The ally's spread gun: a gun whose volley fans out over a per-level angle with a per-level number of
// bullets (one level of her spread card raises both).
class AllyGirlWeaponSettingsSO final : public MachineGunSettingsSO
{
public:
    // The entry at the level, the last one past the end.
    float GetAngle(int level) const override;
    int GetBulletAmount(int level) const override;

    // A volley needs at least one bullet; a spread beyond a half turn would fire backwards.
    OUTPOST_DERIVED_FIELDS(AllyGirlWeaponSettingsSO, MachineGunSettingsSO,
                           OUTPOST_FIELD(_angle, Engine::NonEmpty(), Engine::Between(0, 180)),
                           OUTPOST_FIELD(_bulletAmount, Engine::NonEmpty(), Engine::Between(1, 100)));

private:
    std::vector<float> _angle;      // degrees, per level
    std::vector<int> _bulletAmount; // per level
};
