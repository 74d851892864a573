#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "simulation/state/ContentLimits.h"

#include <span>
#include <vector>

// The tuning of a character: movement and the per-level tables of health and aim distances. Per-level
// tables are indexed by an upgrade level (0 = not upgraded) and hold at least one entry (checked at
// load); a level past the end takes the last entry.
class CharacterSettingsSO : public Engine::Asset
{
public:
    float maxVelocity = 0.0f;  // top running speed, units per second
    float acceleration = 0.0f; // change of velocity per second

    // The per-level lookup every settings asset uses: the entry at `level`, the last entry when the level is
    // past the end and the first when it is negative. Requires a non-empty table (asserts; content refuses
    // empty tables when it loads).
    static int GetValueFromArray(std::span<const int> values, int level);
    static float GetValueFromArray(std::span<const float> values, int level);

    int GetHealth(int level) const;
    float GetAimDistance(int level) const;
    float GetLongAimDistance(int level) const;
    float GetMaxVelocity() const { return maxVelocity; }
    float GetAcceleration() const { return acceleration; }
    // The highest level with an entry of its own in the health table.
    int GetMaxLevel() const { return static_cast<int>(_health.size()) - 1; }

    OUTPOST_FIELDS(CharacterSettingsSO,
                   OUTPOST_FIELD(maxVelocity, Engine::Between(0, ContentLimits::kMaxCharacterSpeed)),
                   OUTPOST_FIELD(acceleration, Engine::Between(0, ContentLimits::kMaxAcceleration)),
                   // A character born with no health would die on its first frame.
                   OUTPOST_FIELD(_health, Engine::NonEmpty(), Engine::Above(0)),
                   OUTPOST_FIELD(_aimDistance, Engine::NonEmpty()),
                   OUTPOST_FIELD(_longAimDistance, Engine::NonEmpty()));

protected:
    std::vector<int> _health;            // maximum health per level
    std::vector<float> _aimDistance;     // distance within which a target is taken, per level
    std::vector<float> _longAimDistance; // distance up to which a taken target is kept, per level
};
