/*
 * Registers the wave classes in two separate registries, one for scene behaviours and one for
 * assets, under the names content uses.
 */
#include "simulation/WaveTypes.h"

#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "simulation/EnemyPrefabListSO.h"
#include "simulation/EnemyPrefabsCatalog.h"
#include "simulation/EnemySpawner.h"
#include "simulation/EnemySpawnersManagers.h"
#include "simulation/TimedEnemySpawner.h"

void RegisterWaveTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<Enemies::SpawnSystem::EnemySpawnersManagers>("EnemySpawnersManagers");
    registry.Register<Enemies::SpawnSystem::EnemySpawner>("EnemySpawner");
    // The leading :: picks the global class rather than the one in Enemies::SpawnSystem registered
    // above; swapping them would give content the wrong spawner.
    registry.Register<::EnemySpawner>("TimedEnemySpawner");
}

void RegisterWaveAssets(Engine::AssetTypeRegistry& registry)
{
    registry.Register<Enemies::SpawnSystem::EnemyPrefabsCatalog>("EnemyPrefabsCatalog");
    registry.Register<Enemies::SpawnSystem::EnemyPrefabListSO>("EnemyPrefabListSO");
}
