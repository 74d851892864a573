#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "simulation/EnemySpawner.h"
#include "simulation/state/GameEnums.h"

#include <vector>

namespace Enemies::SpawnSystem
{

// The level's corner spawners, where the wave player finds the spawner of each spawn event.
class EnemySpawnersManagers final : public Engine::Behaviour
{
public:
    std::vector<Engine::Ref<EnemySpawner>> spawners;

    OUTPOST_FIELDS(EnemySpawnersManagers, OUTPOST_FIELD(spawners));

    // The first spawner in `spawners` at that corner; without one, the error
    // "Cannot find spawner with position <corner>" and nullptr.
    EnemySpawner* GetSpawner(EnemySpawnerPosition position) const;
};

} // namespace Enemies::SpawnSystem
