#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "simulation/state/ContentLimits.h"

#include <vector>

// A melee weapon: per-level attack animation speed and the swing angle.
class MeleeWeaponSettingsSO : public Engine::Asset
{
public:
    float GetAnimSpeed(int level) const;
    float Angle() const { return _angle; }

    OUTPOST_FIELDS(MeleeWeaponSettingsSO,
                   OUTPOST_FIELD(_animSpeed, Engine::NonEmpty(),
                                 Engine::AboveUpTo(0, ContentLimits::kMaxAnimationSpeed)),
                   OUTPOST_FIELD(_angle));

private:
    std::vector<float> _animSpeed; // per level
    float _angle = 0.0f;
};
