#pragma once

namespace Engine
{
class AssetTypeRegistry;
class ComponentTypeRegistry;
} // namespace Engine

// The wave player's content types not registered with the level flow (which already registers
// EnemySpawnManager, EnemyCounter and EnemySpawnData).
// Behaviours: "EnemySpawnersManagers", "EnemySpawner" (a level's corner spawner) and "TimedEnemySpawner"
// (the scene spawner outside the schedule; its class is also called EnemySpawner, so content names it apart).
void RegisterWaveTypes(Engine::ComponentTypeRegistry& registry);
// Assets: "EnemyPrefabsCatalog" and "EnemyPrefabListSO".
void RegisterWaveAssets(Engine::AssetTypeRegistry& registry);
