#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace Enemies::SpawnSystem
{

// The player of a level's wave schedule, inside the level's template (the level reaches it as
// LevelManager::SpawnManager). For now it only keeps the number of the subwave being played; the schedule
// itself, its saved position and its offers arrive with the wave player.
class EnemySpawnManager final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(EnemySpawnManager);

    // The subwave being played, counted from 1 across the whole level; 0 before the first subwave of a fresh
    // level. Read by the level flow (analytics of a loss, the save on focus loss) and the revive offer.
    int currentSubwave() const { return _currentSubwave; }

    // Test-only until the wave sequence exists to move it.
    void SetCurrentSubwaveForTests(int subwave) { _currentSubwave = subwave; }

private:
    int _currentSubwave = 0;
};

} // namespace Enemies::SpawnSystem
