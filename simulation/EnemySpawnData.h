#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "simulation/BonusInfo.h"
#include "simulation/state/ContentLimits.h"
#include "simulation/state/GameEnums.h"

#include <cstdint>
#include <utility>
#include <vector>

// A level's wave schedule: waves made of subwaves, each subwave a list of spawn events. Positions in it are
// told as (wave index, subwave index within that wave), both 0-based; the subwave number that the HUD, the
// bonus schedule and the save's currentSubWave use counts from 1 across all waves of the level.
namespace Enemies::SpawnSystem::Data
{

// A number of enemies of one kind at one corner, then a wait before the next event.
struct EnemySpawnEvent
{
    EnemySpawnerPosition spawnerPosition = EnemySpawnerPosition::TopLeft;
    EnemyType enemyType = EnemyType::Regular;
    int32_t amountOfEnemies = 0;
    float delayAfterSpawn = 0.0f;

    OUTPOST_FIELDS(EnemySpawnEvent, OUTPOST_FIELD(spawnerPosition), OUTPOST_FIELD(enemyType),
                   OUTPOST_FIELD(amountOfEnemies, Engine::AtLeast(0),
                                 Engine::AtMost(ContentLimits::kMaxEnemiesPerSpawn)),
                   OUTPOST_FIELD(delayAfterSpawn, Engine::AtLeast(0)));
};

struct EnemySpawnSubwave
{
    std::vector<EnemySpawnEvent> spawnEvents;
    float delayAfterSubwave = 0.0f;

    // (time, amount): the subwave's own length (delayAfterSubwave plus every event's delayAfterSpawn) and
    // the enemies it creates.
    std::pair<float, int> GetData() const;

    OUTPOST_FIELDS(EnemySpawnSubwave, OUTPOST_FIELD(spawnEvents), OUTPOST_FIELD(delayAfterSubwave, Engine::AtLeast(0)));
};

struct EnemySpawnWave
{
    std::vector<EnemySpawnSubwave> subwaves;
    float delayAfterWave = 0.0f;

    OUTPOST_FIELDS(EnemySpawnWave, OUTPOST_FIELD(subwaves), OUTPOST_FIELD(delayAfterWave, Engine::AtLeast(0)));
};

// The schedule asset; the level list holds one per level. The queries below are pure.
class EnemySpawnData : public Engine::Asset
{
public:
    std::vector<EnemySpawnWave> waves;

    // The number of subwaves over all waves.
    int GetSubwavesAmount() const;
    // Every enemy of the schedule: the kills that win the level.
    int GetEnemiesAmount() const;
    // The enemies scheduled before position (wave, subwave): all of waves 0 to wave - 1, plus subwaves 0 to
    // subwave - 1 of wave `wave`. A resumed level counts them as already killed. A position past the end
    // (a save from an older schedule) counts what the schedule has up to there; negative indices count as 0.
    int GetKilledAmount(int wave, int subwave) const;
    // The countdown of a bonus offer made at the start of position (wave, subwave): the delayAfterSubwave of
    // StopWave - Wave subwaves from that position on (crossing into later waves, each wave's delayAfterWave
    // added after its last subwave), plus StopDelay. The events' own delays are not part of it. When
    // StopWave is not above Wave, or the schedule ends first, the walk covers the rest of the schedule.
    float GetBonusTime(const Managers::BonusInfo& bonus, int wave, int subwave) const;

    // A schedule without waves would be a level that never ends.
    OUTPOST_FIELDS(EnemySpawnData, OUTPOST_FIELD(waves, Engine::NonEmpty()));
};

} // namespace Enemies::SpawnSystem::Data
