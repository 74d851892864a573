#pragma once

#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "simulation/EnemySpawnersManagers.h"
#include "simulation/WaveRadar.h"

#include <vector>

namespace Enemies::SpawnSystem
{

namespace Data
{
class EnemySpawnData;
struct EnemySpawnWave;
struct EnemySpawnEvent;
} // namespace Data

// The player of a level's wave schedule, inside the level's template (the level reaches it as
// LevelManager::SpawnManager). It plays the schedule of the level being played
// (GameManager::instance->currentLevel()->spawnData) as one timed sequence on game time, so every pause holds
// it: at each subwave start it numbers the subwave, keeps the position in the save record, tells the counter,
// schedules the subwave's bonus offers and the review request, then asks the corner spawners for each spawn
// event in turn. An interrupted attempt resumes at the saved subwave, played again from its first event.
// Main thread only.
class EnemySpawnManager final : public Engine::Behaviour
{
public:
    // Game seconds a resumed attempt waits before its saved subwave starts again.
    static constexpr float kResumeDelaySeconds = 5.0f;

    // (subwave number, seconds until the next subwave starts, enemies of the subwave). Despite its name it is
    // raised when a subwave starts; the HUD's counter is its listener.
    Engine::Event<int, float, int> OnSubwaveComplete;

    Engine::Ref<EnemySpawnersManagers> spawnersManager;

    // The HUD's radar, told of every corner of a subwave as it starts; the radar sets it when it wakes.
    // Without one the corners are told to no one.
    static inline Engine::Ref<IWaveRadar> radar;

    OUTPOST_FIELDS(EnemySpawnManager, OUTPOST_FIELD(spawnersManager));

    // The subwave being played, counted from 1 across the whole level; 0 before the first subwave of a fresh
    // level. It stays at the last subwave once the schedule has ended. Read by the level flow (analytics of a
    // loss, the save on focus loss), the revive offer, the bonuses and the shop zones' offers.
    int currentSubwave() const { return _currentSubwave; }

    // Starts the wave sequence from the saved position (SaveFile gameData wave and subWave).
    void StartSpawn();
    // Stops every sequence of the wave player: the schedule ends where it is. Bonus offers already
    // scheduled belong to the level and still come.
    void StopSpawn();
    // Schedules the level's bonus offers whose subwave number (BonusInfo::Wave) is the current subwave;
    // (wave, subwave) is the position that subwave starts at.
    void ShowBonus(int wave, int subwave);
    // Asks the store for its review prompt when the zone number and `subwave` are the level's review trigger.
    void ShowReview(int subwave);

    // Test-only: sets the subwave number without playing the schedule.
    void SetCurrentSubwaveForTests(int subwave) { _currentSubwave = subwave; }

protected:
    void Start() override;

private:
    Engine::Task<> StartSequence();
    Engine::Task<> WaveSequence(int startWave, int startSubwave);
    // The steps of a subwave start before its spawn events: numbering, saved position, counter, offers.
    void BeginSubwave(const Data::EnemySpawnData& schedule, const Data::EnemySpawnWave& wave, int waveIndex,
                      int subwaveIndex);
    void SpawnEvent(const Data::EnemySpawnEvent& spawnEvent);
    void ShowBonus(const Data::EnemySpawnData& schedule, int wave, int subwave);
    // The schedule of the level being played; nullptr, with a logged error, without one.
    const Data::EnemySpawnData* PlayedSchedule() const;
    // The spawner of a corner; nullptr (logged) when the level has none there.
    EnemySpawner* SpawnerAt(EnemySpawnerPosition position);
    void StartSequenceTask(const char* name, Engine::Task<> sequence);

    int _currentSubwave = 0;
    std::vector<Engine::TaskHandle> _sequences;
    bool _reportedNoSpawners = false;
};

} // namespace Enemies::SpawnSystem
