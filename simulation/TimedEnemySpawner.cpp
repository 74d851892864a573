/*
 * Runs a single delayed spawn sequence as a coroutine task begun at start, which gives up at the
 * first failed instance.
 */
#include "simulation/TimedEnemySpawner.h"

#include "engine/async/Awaitables.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "simulation/SpawnCircle.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

void EnemySpawner::Start()
{
    StartTask("EnemySpawner.SpawnAfterDelay", SpawnAfterDelay());
}

Engine::Task<> EnemySpawner::SpawnAfterDelay()
{
    co_await Engine::Delay(_delay);
    for (int made = 0; made < _amount; ++made)
    {
        if (made > 0)
        {
            // Waiting only before the second and later instances lets the first appear as soon as
            // the delay ends.
            co_await Engine::NextFrame();
        }
        // The position is read anew for each instance, so the circle follows a spawner that moves.
        const glm::vec3 position = Enemies::SpawnSystem::RandomPointInSpawnCircle(transform().position(), _radius);
        // `made` counts successes only, so a failure at `made` 2 of 5 reports 3 skipped, the
        // failed one included.
        if (Engine::Instantiate(_prefab, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) == nullptr)
        {
            // The template library has logged why; the rest would fail the same way.
            Engine::Log::Error(Engine::Format(
                "EnemySpawner on \"{0}\": \"{1}\" could not be created; {2} of {3} "
                "are skipped",
                {gameObject().name(), _prefab.Path(), std::to_string(_amount - made), std::to_string(_amount)}));
            co_return;
        }
    }
}
