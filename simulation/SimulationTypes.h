#pragma once

namespace Engine
{
class AssetTypeRegistry;
class ComponentTypeRegistry;
} // namespace Engine

// Registers every authored behaviour and conversion class of the combat simulation with the content loader:
// characters, the base, weapons, bullets, coins, tags, enemy targets and attacks, the spawners and the wave
// player. The simulation's one registration of component types; call once per registry.
//
// Two spawner classes share the name EnemySpawner: the level's corner spawner (Enemies::SpawnSystem) and the
// scene spawner outside the schedule (global namespace). Both are registered under their qualified names,
// "Enemies::SpawnSystem::EnemySpawner" and "::EnemySpawner".
void RegisterSimulationTypes(Engine::ComponentTypeRegistry& registry);

// Registers the wave player's asset types: EnemyPrefabsCatalog, EnemyPrefabListSO and EnemySpawnData.
void RegisterSimulationAssets(Engine::AssetTypeRegistry& registry);
