#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "simulation/state/ContentLimits.h"

#include <vector>

// The agro fences' tuning by level: the zone-length index, the damage of each tick, the maximum health.
class AgroFenceSettingsSO final : public Engine::Asset
{
public:
    OUTPOST_FIELDS(AgroFenceSettingsSO, OUTPOST_FIELD(_distance, Engine::NonEmpty(), Engine::Between(0, 100)),
                   OUTPOST_FIELD(_damage, Engine::NonEmpty(), Engine::Between(0, ContentLimits::kMaxDamage)),
                   OUTPOST_FIELD(_health, Engine::NonEmpty(), Engine::Between(1, ContentLimits::kMaxHealth)));

    // The entry at the level; the last one past the end.
    int GetDistance(int level) const;
    int GetDamage(int level) const;
    int GetHealth(int level) const;

private:
    std::vector<int> _distance;
    std::vector<int> _damage;
    std::vector<int> _health;
};
