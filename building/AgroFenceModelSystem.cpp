/*
 * Works out each fence's state afresh on every update from the saved purchase count and its
 * current health. The result goes to the scene model and to CanDamage, which lets the fence's
 * triggers tick in AgroFenceHitSystem. Distance is only read here, to size the zone.
 */
#include "building/AgroFenceModelSystem.h"

#include "building/AgroFenceData.h"
#include "building/AgroFenceModels.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/World.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/state/SaveFile.h"

using SharedECS::Components::HealthData;

void AgroFenceModelSystem::OnCreate()
{
    _fences = &GetQuery<AgroFenceModels, AgroFenceData, HealthData>();
    _endOfFrame = &GetWorld().GetOrCreateSystem<Engine::EndSimulationEntityCommandBufferSystem>();
}

void AgroFenceModelSystem::OnUpdate()
{
    const bool bought = SaveFile::instance().GetUpgrade(UpgradeType::agroFenceBuilt) > 0;
    Engine::EntityCommandBuffer& ecb = _endOfFrame->CreateCommandBuffer();
    _fences->ForEach(
        [&](AgroFenceModels& models, AgroFenceData& fence, HealthData& health)
        {
            const int threshold = Buildings::DamageThreshold(models.maxDamagedPercent, health.startHealth);
            // With a start health of 100 and a share of 0.75, the fence works at 75 and stops at
            // 74.
            const bool show = bought && threshold <= health.health;
            models.SetActive(ecb, show);
            fence.CanDamage = show;
            models.SetZSize(fence.Distance);
        });
}
