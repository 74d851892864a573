/*
 * Reads per-level tuning values with the level clamped to the table; the getters and both public
 * overloads end in one shared template, so the clamping rule lives in one place.
 */
#include "simulation/state/CharacterSettingsSO.h"

#include <algorithm>
#include <cassert>

namespace
{

template <typename T>
T LookUp(std::span<const T> values, int level)
{
    assert(!values.empty() && "a per-level table has no entries");
    // Levels are counts and never negative; a negative one (from a damaged record) takes the first entry.
    const size_t index = static_cast<size_t>(std::max(level, 0));
    // With three entries, level 1 gives values[1], level 7 gives values[2], and level -2 becomes
    // index 0.
    return index < values.size() ? values[index] : values.back();
}

} // namespace

int CharacterSettingsSO::GetValueFromArray(std::span<const int> values, int level)
{
    return LookUp(values, level);
}

float CharacterSettingsSO::GetValueFromArray(std::span<const float> values, int level)
{
    return LookUp(values, level);
}

int CharacterSettingsSO::GetHealth(int level) const
{
    return GetValueFromArray(_health, level);
}

float CharacterSettingsSO::GetAimDistance(int level) const
{
    return GetValueFromArray(_aimDistance, level);
}

float CharacterSettingsSO::GetLongAimDistance(int level) const
{
    return GetValueFromArray(_longAimDistance, level);
}
