#include "simulation/EnemySpawnersManagers.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

namespace Enemies::SpawnSystem
{

EnemySpawner* EnemySpawnersManagers::GetSpawner(EnemySpawnerPosition position) const
{
    for (const Engine::Ref<EnemySpawner>& spawner : spawners)
    {
        // A spawner destroyed during play leaves an empty reference behind; it is passed over.
        if (EnemySpawner* live = spawner.Get(); live != nullptr && live->Position() == position)
        {
            return live;
        }
    }
    Engine::Log::Error(Engine::Format("Cannot find spawner with position {0}", {Engine::EnumName(position)}));
    return nullptr;
}

} // namespace Enemies::SpawnSystem
