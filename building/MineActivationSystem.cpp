/*
 * Burns fuses and passes each mine's live flag on to its model and entity, without changing the
 * flag itself.
 */
#include "building/MineActivationSystem.h"

#include "building/MineBuildModels.h"
#include "building/MineData.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"

void MineActivationSystem::OnCreate()
{
    _mines = &GetQuery<const Engine::LocalToWorld, MineBuildModels, MineData>();
    _endOfFrame = &GetWorld().GetOrCreateSystem<Engine::EndSimulationEntityCommandBufferSystem>();
}

void MineActivationSystem::OnUpdate()
{
    const float dt = Time().DeltaTime;
    Engine::EntityCommandBuffer& ecb = _endOfFrame->CreateCommandBuffer();
    _mines->ForEach(
        [&](const Engine::LocalToWorld& matrix, MineBuildModels& models, MineData& mine)
        {
            if (mine.mineActivated)
            {
                // A fuse of 0.5 with frames of 0.2 goes to 0.3, 0.1, then -0.1; MineHitSystem
                // takes 0 or less as burnt out.
                mine.activationTime -= dt;
            }
            models.SetActive(ecb, mine.enabled, matrix.Position());
        });
}
