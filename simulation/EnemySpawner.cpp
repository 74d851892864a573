/*
 * Creates a group of enemies of one kind around a corner spawner, one at a time. A request is
 * checked and its template looked up once; a task then carries that template through the whole
 * group and draws a new random point for each enemy. Groups share no changing state here, so
 * several can overlap.
 */
#include "simulation/EnemySpawner.h"

#include "engine/async/Awaitables.h"
#include "engine/content/Instantiate.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "simulation/SpawnCircle.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <utility>

namespace Enemies::SpawnSystem
{

void EnemySpawner::Spawn(int amount, EnemyType enemyType)
{
    // An empty request ends here silently, before a missing catalogue could be logged for it.
    if (amount <= 0)
    {
        return;
    }
    if (!enemyPrefabsCatalogSO)
    {
        Engine::Log::Error(Engine::Format("EnemySpawner on \"{0}\": no enemyPrefabsCatalogSO; {1} {2} enemies are "
                                          "not made",
                                          {gameObject().name(), std::to_string(amount), Engine::EnumName(enemyType)}));
        return;
    }
    Engine::TemplateRef prefab = enemyPrefabsCatalogSO->GetPrefabOfType(enemyType);
    if (!prefab)
    {
        return;
    }
    StartTask("EnemySpawner.Spawn", SpawnGroup(std::move(prefab), amount));
}

glm::vec3 EnemySpawner::GenerateSpawnPosition() const
{
    return RandomPointInSpawnCircle(transform().position(), spawnRadius);
}

Engine::Task<> EnemySpawner::SpawnGroup(Engine::TemplateRef prefab, int amount)
{
    for (int made = 0; made < amount; ++made)
    {
        // The wait precedes each enemy except the first, so nothing trails the last one: a group
        // of 5 has 4 gaps and takes about 0.4 s.
        if (made > 0)
        {
            co_await Engine::Delay(_delayBetweenSpawns);
        }
        if (Engine::Instantiate(prefab, GenerateSpawnPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) == nullptr)
        {
            // The template library has logged why; the rest would fail the same way.
            Engine::Log::Error(Engine::Format("EnemySpawner on \"{0}\": \"{1}\" could not be created; {2} of the "
                                              "group are skipped",
                                              {gameObject().name(), prefab.Path(), std::to_string(amount - made)}));
            co_return;
        }
    }
}

} // namespace Enemies::SpawnSystem
