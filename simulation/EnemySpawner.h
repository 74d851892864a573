#pragma once

#include "engine/async/Task.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "simulation/EnemyPrefabsCatalog.h"
#include "simulation/state/GameEnums.h"

#include <glm/vec3.hpp>

namespace Enemies::SpawnSystem
{

// One corner's spawner, inside the level's layout: creates groups of enemies of one kind around itself,
// taking the templates from its catalogue for the level's theme. The enemies are scene templates that
// convert themselves to entities (ConvertToEntity) when they are created.
class EnemySpawner final : public Engine::Behaviour
{
public:
    Engine::AssetRef<EnemyPrefabsCatalog> enemyPrefabsCatalogSO;
    EnemySpawnerPosition position = EnemySpawnerPosition::TopLeft;
    // Enemies appear within this distance of the spawner.
    float spawnRadius = 1.0f;

    OUTPOST_FIELDS(EnemySpawner, OUTPOST_FIELD(enemyPrefabsCatalogSO, Engine::NotNull()), OUTPOST_FIELD(position),
                   OUTPOST_FIELD(spawnRadius, Engine::AtLeast(0)));

    EnemySpawnerPosition Position() const { return position; }

    // Starts creating `amount` enemies of that kind and returns at once: the first now, then one every
    // 0.1 s of game time. Each call is a sequence of its own, so groups asked for while another is still
    // appearing run side by side with it. The template is looked up once per call; without one (logged by
    // the lookup) nothing is created. The sequences end with the spawner.
    void Spawn(int amount, EnemyType enemyType);
    // A random point inside the spawn circle, at the spawner's height.
    glm::vec3 GenerateSpawnPosition() const;

private:
    Engine::Task<> SpawnGroup(Engine::TemplateRef prefab, int amount);

    // The gap between two enemies of one group, in game seconds: pauses hold a group back.
    const float _delayBetweenSpawns = 0.1f;
};

} // namespace Enemies::SpawnSystem
