#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "simulation/state/ContentLimits.h"

#include <vector>

// The electro turret's tuning: seconds between shots, targeting range, stun radius and stun time by level
// (each raised by its card), the turning factor per second and the charge's template.
class TurretSettingsSO final : public Engine::Asset
{
public:
    OUTPOST_FIELDS(TurretSettingsSO,
                   OUTPOST_FIELD(_fireRate, Engine::NonEmpty(),
                                 Engine::Between(ContentLimits::kMinFireInterval, ContentLimits::kMaxFireInterval)),
                   OUTPOST_FIELD(_distance, Engine::NonEmpty(), Engine::Between(0, ContentLimits::kMaxRange)),
                   OUTPOST_FIELD(_radius, Engine::NonEmpty(), Engine::Between(0, ContentLimits::kMaxRange)),
                   OUTPOST_FIELD(_time, Engine::NonEmpty(), Engine::Between(0, ContentLimits::kMaxEffectTime)),
                   OUTPOST_FIELD(_rotationSpeed, Engine::AtLeast(0)), OUTPOST_FIELD(bullet, Engine::NotNull()));

    // The entry at the level; the last one past the end.
    float GetFireRate(int level) const;
    float GetDistance(int level) const;
    float GetRadius(int level) const;
    float GetTime(int level) const;

    float _rotationSpeed = 0.0f;
    Engine::TemplateRef bullet;

private:
    std::vector<float> _fireRate;
    std::vector<float> _distance;
    std::vector<float> _radius;
    std::vector<float> _time;
};
