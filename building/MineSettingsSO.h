#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "simulation/state/ContentLimits.h"

#include <vector>

// The mines' tuning: radius and damage by level (raised by the cards) and the fuse's seconds.
class MineSettingsSO final : public Engine::Asset
{
public:
    OUTPOST_FIELDS(MineSettingsSO,
                   OUTPOST_FIELD(_radius, Engine::NonEmpty(), Engine::Between(0, ContentLimits::kMaxRange)),
                   OUTPOST_FIELD(_damage, Engine::NonEmpty(), Engine::Between(0, ContentLimits::kMaxDamage)),
                   OUTPOST_FIELD(_activationTime, Engine::Between(0, ContentLimits::kMaxEffectTime)));

    // The entry at the level; the last one past the end.
    int GetDamage(int level) const;
    float GetRadius(int level) const;
    float GetActivationTime() const { return _activationTime; }

private:
    std::vector<float> _radius;
    std::vector<int> _damage;
    float _activationTime = 0.5f;
};
