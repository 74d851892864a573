#include "simulation/EnemySpawnData.h"

#include <algorithm>

namespace Enemies::SpawnSystem::Data
{

namespace
{

int EnemiesOf(const EnemySpawnSubwave& subwave)
{
    int amount = 0;
    for (const EnemySpawnEvent& spawnEvent : subwave.spawnEvents)
    {
        amount += spawnEvent.amountOfEnemies;
    }
    return amount;
}

// The enemies of the first `count` subwaves of a wave (all of them when count is past its end).
int EnemiesOf(const EnemySpawnWave& wave, size_t count)
{
    int amount = 0;
    const size_t end = std::min(count, wave.subwaves.size());
    for (size_t i = 0; i < end; ++i)
    {
        amount += EnemiesOf(wave.subwaves[i]);
    }
    return amount;
}

size_t NonNegative(int index)
{
    return index > 0 ? static_cast<size_t>(index) : 0;
}

} // namespace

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
        amount += EnemiesOf(wave, wave.subwaves.size());
    }
    return amount;
}

int EnemySpawnData::GetKilledAmount(int wave, int subwave) const
{
    const size_t wholeWaves = std::min(NonNegative(wave), waves.size());
    int amount = 0;
    for (size_t i = 0; i < wholeWaves; ++i)
    {
        amount += EnemiesOf(waves[i], waves[i].subwaves.size());
    }
    if (wholeWaves < waves.size())
    {
        amount += EnemiesOf(waves[wholeWaves], NonNegative(subwave));
    }
    return amount;
}

} // namespace Enemies::SpawnSystem::Data
