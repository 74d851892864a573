#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "simulation/state/ContentLimits.h"

#include <vector>

// The car's tuning: per-level tables of its speed, knock-back and damage (by the levels of its cards; past
// the end the last entry), and how fast it turns toward the next route point.
class CarSettingsSO final : public Engine::Asset
{
public:
    float rotateSpeed = 0.0f; // turning factor per second

    int GetDamage(int level) const;
    float GetImpulse(int level) const;
    float GetSpeed(int level) const;

    OUTPOST_FIELDS(CarSettingsSO,
                   OUTPOST_FIELD(_speed, Engine::NonEmpty(), Engine::Between(0, ContentLimits::kMaxCharacterSpeed)),
                   OUTPOST_FIELD(_impulse, Engine::NonEmpty(), Engine::AtLeast(0)),
                   OUTPOST_FIELD(_damage, Engine::NonEmpty(), Engine::Between(0, ContentLimits::kMaxDamage)),
                   OUTPOST_FIELD(rotateSpeed, Engine::AtLeast(0)));

private:
    std::vector<float> _speed;
    std::vector<float> _impulse;
    std::vector<int> _damage;
};
