#include "simulation/EnemySpawnManager.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "services/InAppReview.h"
#include "simulation/BonusOffer.h"
#include "simulation/EnemySpawnData.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"
#include "simulation/state/SaveFile.h"

#include <algorithm>
#include <utility>

namespace Enemies::SpawnSystem
{

namespace
{

Managers::LevelLayout* PlayedLevel()
{
    return SharedECS::LevelLink::Current().PlayedLayout();
}

// The save record's position of the attempt in progress, or nullptr once the level is decided: from then on
// the record holds the next attempt, which must start from the beginning, while this level's schedule may
// still be playing behind the end panel.
SaveFile::MidGameSave* AttemptInProgress()
{
    return SharedECS::LevelLink::Current().LevelDecided() ? nullptr : &SaveFile::instance().gameData;
}

} // namespace

// ---- start and stop ----

void EnemySpawnManager::Start()
{
    StartSequenceTask("EnemySpawnManager.Start", StartSequence());
}

Engine::Task<> EnemySpawnManager::StartSequence()
{
    // 1. The number of the subwave that was being played; 0 on a fresh level.
    _currentSubwave = std::max(SaveFile::instance().gameData.currentSubWave, 0);
    // 2. A resumed attempt gives the player a moment before its enemies come back.
    if (SaveFile::instance().gameData.WasSavedMidGame())
    {
        co_await Engine::Delay(kResumeDelaySeconds);
    }
    // 3.
    StartSpawn();
}

void EnemySpawnManager::StartSpawn()
{
    // The saved subwave starts again and takes its number again when it does.
    if (_currentSubwave > 0)
    {
        --_currentSubwave;
    }
    const SaveFile::MidGameSave& position = SaveFile::instance().gameData;
    StartSequenceTask("EnemySpawnManager.WaveSequence", WaveSequence(position.wave, position.subWave));
}

void EnemySpawnManager::StopSpawn()
{
    for (Engine::TaskHandle& sequence : _sequences)
    {
        sequence.Cancel();
    }
    _sequences.clear();
}

void EnemySpawnManager::StartSequenceTask(const char* name, Engine::Task<> sequence)
{
    std::erase_if(_sequences, [](const Engine::TaskHandle& handle) { return !handle.IsRunning(); });
    _sequences.push_back(StartTask(name, std::move(sequence)));
}

// ---- the wave sequence ----

// Every wait is in game time, so the schedule holds while the time scale is 0. A wait of 0 costs no frame:
// an authored 0 means "at once". A saved position before the schedule's start (a damaged save) starts it
// from its beginning; one past its end plays nothing.
Engine::Task<> EnemySpawnManager::WaveSequence(int startWave, int startSubwave)
{
    int firstSubwave = std::max(startSubwave, 0);
    for (int waveIndex = std::max(startWave, 0);; ++waveIndex)
    {
        // The schedule is looked up again for every wave.
        const Data::EnemySpawnData* schedule = PlayedSchedule();
        if (schedule == nullptr || waveIndex >= static_cast<int>(schedule->waves.size()))
        {
            co_return;
        }
        const Data::EnemySpawnWave& wave = schedule->waves[static_cast<size_t>(waveIndex)];
        if (SaveFile::MidGameSave* position = AttemptInProgress())
        {
            position->wave = waveIndex;
        }
        for (int subwaveIndex = firstSubwave; subwaveIndex < static_cast<int>(wave.subwaves.size()); ++subwaveIndex)
        {
            BeginSubwave(*schedule, wave, waveIndex, subwaveIndex);
            const Data::EnemySpawnSubwave& subwave = wave.subwaves[static_cast<size_t>(subwaveIndex)];
            for (const Data::EnemySpawnEvent& spawnEvent : subwave.spawnEvents)
            {
                SpawnEvent(spawnEvent);
                if (spawnEvent.delayAfterSpawn > 0.0f)
                {
                    co_await Engine::Delay(spawnEvent.delayAfterSpawn);
                }
            }
            if (subwave.delayAfterSubwave > 0.0f)
            {
                co_await Engine::Delay(subwave.delayAfterSubwave);
            }
        }
        firstSubwave = 0;
        if (wave.delayAfterWave > 0.0f)
        {
            co_await Engine::Delay(wave.delayAfterWave);
        }
    }
}

void EnemySpawnManager::BeginSubwave(const Data::EnemySpawnData& schedule, const Data::EnemySpawnWave& wave,
                                     int waveIndex, int subwaveIndex)
{
    // 1.-2. Its number and its place in the save record (in memory; the level flow writes the file).
    ++_currentSubwave;
    if (SaveFile::MidGameSave* position = AttemptInProgress())
    {
        position->subWave = subwaveIndex;
    }
    // 3. The time until the next subwave starts. The level's last subwave still adds its wave's delay,
    //    although nothing follows it.
    auto [time, amount] = wave.subwaves[static_cast<size_t>(subwaveIndex)].GetData();
    if (subwaveIndex + 1 == static_cast<int>(wave.subwaves.size()))
    {
        time += wave.delayAfterWave;
    }
    // 4.-6.
    OnSubwaveComplete.Invoke(_currentSubwave, time, amount);
    ShowBonus(schedule, waveIndex, subwaveIndex);
    ShowReview(_currentSubwave);
    // 7. The radar learns every corner of the subwave, once per spawn event, before any of its enemies
    //    appears.
    if (IWaveRadar* waveRadar = radar.Get())
    {
        for (const Data::EnemySpawnEvent& spawnEvent : wave.subwaves[static_cast<size_t>(subwaveIndex)].spawnEvents)
        {
            waveRadar->SetWave(spawnEvent.spawnerPosition, time);
        }
    }
}

void EnemySpawnManager::SpawnEvent(const Data::EnemySpawnEvent& spawnEvent)
{
    // A corner without a spawner, or a kind without a template, is logged by its lookup and skipped; the
    // schedule goes on with its delays, so the level's timing is kept.
    if (EnemySpawner* spawner = SpawnerAt(spawnEvent.spawnerPosition))
    {
        spawner->Spawn(spawnEvent.amountOfEnemies, spawnEvent.enemyType);
    }
}

EnemySpawner* EnemySpawnManager::SpawnerAt(EnemySpawnerPosition position)
{
    EnemySpawnersManagers* spawners = spawnersManager.Get();
    if (spawners != nullptr)
    {
        return spawners->GetSpawner(position);
    }
    // A layout without corner spawners (an empty test level, a level not yet furnished) plays its schedule
    // without enemies; said once, not at every event.
    if (!_reportedNoSpawners)
    {
        _reportedNoSpawners = true;
        Engine::Log::Info(Engine::Format("EnemySpawnManager on \"{0}\": no spawnersManager; the schedule runs "
                                         "but creates no enemies",
                                         {gameObject().name()}));
    }
    return nullptr;
}

const Data::EnemySpawnData* EnemySpawnManager::PlayedSchedule() const
{
    const Data::EnemySpawnData* schedule = SharedECS::LevelLink::Current().PlayedSchedule();
    if (schedule == nullptr)
    {
        Engine::Log::Error(Engine::Format("EnemySpawnManager on \"{0}\": no level is being played (GameManager and "
                                          "its level's spawnData); no wave is played",
                                          {gameObject().name()}));
    }
    return schedule;
}

// ---- bonus offers and the review ----

void EnemySpawnManager::ShowBonus(int wave, int subwave)
{
    if (const Data::EnemySpawnData* schedule = PlayedSchedule())
    {
        ShowBonus(*schedule, wave, subwave);
    }
}

void EnemySpawnManager::ShowBonus(const Data::EnemySpawnData& schedule, int wave, int subwave)
{
    Managers::LevelLayout* level = PlayedLevel();
    if (level == nullptr)
    {
        return;
    }
    for (const Managers::BonusInfo& entry : level->bonuses)
    {
        if (entry.Wave == _currentSubwave)
        {
            BonusOffer::Schedule(entry, schedule.GetBonusTime(entry, wave, subwave), level->DestroyCancellationToken());
        }
    }
}

void EnemySpawnManager::ShowReview(int subwave)
{
    const Managers::LevelLayout* level = PlayedLevel();
    if (level == nullptr)
    {
        return;
    }
    // A resumed level that plays the trigger subwave again asks again; the store decides whether to show it.
    if (SaveFile::instance().analyticLevel == level->reviewLevel && subwave == level->reviewWave)
    {
        InAppReview::TryGetReview();
    }
}

} // namespace Enemies::SpawnSystem
