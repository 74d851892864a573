/*
 * Compares each building's health with its damage threshold and calls the matching setter of
 * EngineeringBuildModels when the look changes. The component's state field remembers the look
 * between frames, and the entity switches go into a command buffer from the end-of-simulation
 * system.
 */
#include "building/EngineeringBuildingModelSystem.h"

#include "building/EngineeringBuildModels.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/World.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"

using SharedECS::Components::HealthData;

void EngineeringBuildingModelSystem::OnCreate()
{
    _buildings = &GetQuery<const HealthData, EngineeringBuildModels>();
    _endOfFrame = &GetWorld().GetOrCreateSystem<Engine::EndSimulationEntityCommandBufferSystem>();
}

void EngineeringBuildingModelSystem::OnUpdate()
{
    Engine::EntityCommandBuffer& ecb = _endOfFrame->CreateCommandBuffer();
    _buildings->ForEach(
        [&](const HealthData& health, EngineeringBuildModels& models)
        {
            // With a threshold of 50, health 49 looks damaged, 50 looks built and 0 shows nothing.
            const int threshold = Buildings::DamageThreshold(models.maxDamagedPercent, health.startHealth);
            if (health.health > 0 && threshold > health.health && models.state != EngineerBuildState::damaged)
            {
                models.SetDamaged(ecb);
                // The setters do not write the state; without this line the set would be switched
                // again each frame, and in the built case the effects would restart.
                models.state = EngineerBuildState::damaged;
            }
            else if (health.health <= 0 && models.state != EngineerBuildState::destroyed)
            {
                models.SetNotBuilt(ecb);
                models.state = EngineerBuildState::destroyed;
            }
            else if (health.health > 0 && threshold <= health.health && models.state != EngineerBuildState::built)
            {
                models.SetBuilt(ecb);
                models.state = EngineerBuildState::built;
            }
        });
}
