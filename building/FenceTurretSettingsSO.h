#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "simulation/state/ContentLimits.h"

#include <vector>

// The fence turrets' tuning, shared by every turret: range and seconds between shots by level (the cards
// raise the levels), the bullets of the normal and the upgraded model, and the turning factor per second.
class FenceTurretSettingsSO final : public Engine::Asset
{
public:
    OUTPOST_FIELDS(FenceTurretSettingsSO,
                   OUTPOST_FIELD(_distance, Engine::NonEmpty(), Engine::Between(0, ContentLimits::kMaxRange)),
                   OUTPOST_FIELD(_fireRate, Engine::NonEmpty(),
                                 Engine::Between(ContentLimits::kMinFireInterval, ContentLimits::kMaxFireInterval)),
                   OUTPOST_FIELD(normalBullet, Engine::NotNull()), OUTPOST_FIELD(upgradedBullet, Engine::NotNull()),
                   OUTPOST_FIELD(rotationSpeed, Engine::AtLeast(0)));

    // The entry at the level; the last one past the end.
    float GetDistance(int level) const;
    float GetFireRate(int level) const;

    Engine::TemplateRef normalBullet;
    Engine::TemplateRef upgradedBullet;
    float rotationSpeed = 0.0f;

private:
    std::vector<float> _distance;
    std::vector<float> _fireRate;
};
