#include "simulation/EnemyCounter.h"

#include "engine/core/Log.h"
#include "flow/GameManager.h"
#include "simulation/EnemySpawnData.h"

void EnemyCounter::Init()
{
    const Managers::GameManager* game = Managers::GameManager::instance.Get();
    const Enemies::SpawnSystem::Data::EnemySpawnData* schedule =
        game != nullptr && game->currentLevel() != nullptr ? game->currentLevel()->spawnData.Get() : nullptr;
    if (schedule == nullptr)
    {
        Engine::Log::Error(
            Engine::Format("EnemyCounter on \"{0}\": Init found no level being played; the counter shows no subwaves",
                           {gameObject().name()}));
        return;
    }
    _totalWaves = schedule->GetSubwavesAmount();
}
