/*
 * Subtracts the frame time from the lives in one pass and records the expired entities in a
 * command buffer, so no entity is destroyed while the query is still being walked.
 */
#include "simulation/LifeTimeSystem.h"

#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "simulation/Components.h"

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

void LifeTimeSystem::OnCreate()
{
    _lives = &GetQuery<LifeTimeData>();
    _endOfFrame = &GetWorld().GetOrCreateSystem<Engine::EndSimulationEntityCommandBufferSystem>();
}

void LifeTimeSystem::OnUpdate()
{
    const float dt = Time().DeltaTime;
    Engine::EntityCommandBuffer::ParallelWriter ecb = _endOfFrame->CreateCommandBuffer().AsParallelWriter();
    int index = 0;
    _lives->ForEach(
        [&](Engine::Entity entity, LifeTimeData& life)
        {
            // Taken before the expiry test, so keys follow the visiting order: if the first and
            // third entities expire, they are recorded under 0 and 2.
            const int sortKey = index++;
            life.lifeTime -= dt;
            if (life.lifeTime <= 0.0f)
            {
                ecb.Destroy(sortKey, entity);
            }
        });
}

} // namespace SharedECS::Systems
