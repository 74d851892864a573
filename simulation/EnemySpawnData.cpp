/*
 * Answers questions about a wave schedule by walking its waves and subwaves in order, changing
 * nothing. Enemy counts are built from the per-subwave totals and use saturating addition, so a
 * huge schedule stops at the integer limit instead of wrapping.
 */
#include "simulation/EnemySpawnData.h"

#include "engine/core/MathUtil.h"

#include <algorithm>

namespace Enemies::SpawnSystem::Data
{

namespace
{

// The enemies of the first `count` subwaves of a wave (all of them when count is past its end).
int EnemiesOf(const EnemySpawnWave& wave, size_t count)
{
    int amount = 0;
    const size_t end = std::min(count, wave.subwaves.size());
    for (size_t i = 0; i < end; ++i)
    {
        amount = Engine::Math::SaturatingAdd(amount, wave.subwaves[i].GetData().second);
    }
    return amount;
}

size_t NonNegative(int index)
{
    // A negative int cast straight to size_t would become a huge index; -1 gives 0 here.
    return index > 0 ? static_cast<size_t>(index) : 0;
}

} // namespace

std::pair<float, int> EnemySpawnSubwave::GetData() const
{
    float time = delayAfterSubwave;
    int amount = 0;
    for (const EnemySpawnEvent& spawnEvent : spawnEvents)
    {
        time += spawnEvent.delayAfterSpawn;
        amount = Engine::Math::SaturatingAdd(amount, spawnEvent.amountOfEnemies);
    }
    return {time, amount};
}

int EnemySpawnData::GetSubwavesAmount() const
{
    size_t amount = 0;
    for (const EnemySpawnWave& wave : waves)
    {
        amount += wave.subwaves.size();
    }
    return static_cast<int>(amount);
}

int EnemySpawnData::GetEnemiesAmount() const
{
    int amount = 0;
    for (const EnemySpawnWave& wave : waves)
    {
        amount = Engine::Math::SaturatingAdd(amount, EnemiesOf(wave, wave.subwaves.size()));
    }
    return amount;
}

int EnemySpawnData::GetKilledAmount(int wave, int subwave) const
{
    // With three waves, position (1, 2) counts all of wave 0 and the first two subwaves of wave 1.
    // Wave 7 is cut to 3, and the partial step below is skipped.
    const size_t wholeWaves = std::min(NonNegative(wave), waves.size());
    int amount = 0;
    for (size_t i = 0; i < wholeWaves; ++i)
    {
        amount = Engine::Math::SaturatingAdd(amount, EnemiesOf(waves[i], waves[i].subwaves.size()));
    }
    if (wholeWaves < waves.size())
    {
        amount = Engine::Math::SaturatingAdd(amount, EnemiesOf(waves[wholeWaves], NonNegative(subwave)));
    }
    return amount;
}

float EnemySpawnData::GetBonusTime(const Managers::BonusInfo& bonus, int wave, int subwave) const
{
    // `left` only stops the walk when it lands on 0; a window that does not end (StopWave <= Wave) counts
    // down past it and runs to the end of the schedule.
    int left = bonus.StopWave - bonus.Wave;
    float sum = 0.0f;
    for (size_t w = NonNegative(wave); w < waves.size(); ++w)
    {
        const std::vector<EnemySpawnSubwave>& subwaves = waves[w].subwaves;
        // The starting subwave applies to the first wave visited only; later waves begin at 0.
        for (size_t i = w == NonNegative(wave) ? NonNegative(subwave) : 0; i < subwaves.size(); ++i)
        {
            sum += subwaves[i].delayAfterSubwave;
            if (i + 1 == subwaves.size())
            {
                sum += waves[w].delayAfterWave;
            }
            // Tested after the wave's delay is added, so a window ending on a wave's last subwave
            // includes it. For Wave 4 and StopWave 6, `left` starts at 2: subwave delays of 10 and
            // 20, a wave delay of 5 after the second and a StopDelay of 3 give 38.
            if (--left == 0)
            {
                return sum + static_cast<float>(bonus.StopDelay);
            }
        }
    }
    // Reached when the schedule runs out first; a position past its end gives StopDelay alone.
    return sum + static_cast<float>(bonus.StopDelay);
}

} // namespace Enemies::SpawnSystem::Data
