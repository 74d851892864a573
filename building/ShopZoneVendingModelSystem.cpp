/*
 * Turns a building's health into one of four looks and switches the matching entities. OnUpdate
 * asks LookFor for the look, compares it with the one stored in the building's
 * ShopZoneVendingModels and, on a difference, records enable and disable commands in a buffer. The
 * stored look is updated at once while the commands play back later, so a change is recorded a
 * single time.
 */
#include "building/ShopZoneVendingModelSystem.h"

#include "building/ShopZoneVendingModels.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/World.h"
#include "simulation/Components.h"
#include "simulation/EntityCommandBufferExt.h"
#include "simulation/state/SaveFile.h"

using namespace SharedECS::Components;

int32_t ShopZoneVendingModelSystem::LookFor(float health, float maxHealth, float damagedPercent, float normalPercent)
{
    // Tested before the share, so a dead building is destroyed whatever its maximum or thresholds
    // are.
    if (health <= 0.0f)
    {
        return ShopZoneVendingModels::kDestroyed;
    }
    // Compared as a share of the maximum: 30 of 100 is exactly the share 0.3, where the product 0.3 × 100 would
    // round above 30 and show the damaged look at the very health the normal one starts.
    const float share = maxHealth > 0.0f ? health / maxHealth : 1.0f;
    // The bounds are exclusive: with 0.3 and 0.7, health 29 of 100 is damaged, 30 to 69 normal and
    // 70 full. A living building with a maximum of 0 or less has share 1 and, with thresholds up
    // to 1, comes out full.
    if (share < damagedPercent)
    {
        return ShopZoneVendingModels::kDamaged;
    }
    if (share < normalPercent)
    {
        return ShopZoneVendingModels::kNormal;
    }
    return ShopZoneVendingModels::kFull;
}

bool ShopZoneVendingModelSystem::BuildingsOn()
{
    return SaveFile::instance().Buildings != 0;
}

void ShopZoneVendingModelSystem::OnCreate()
{
    _buildings = &GetQuery<ShopZoneVendingModels, HealthData>();
    _ecbSystem = &GetWorld().GetOrCreateSystem<Engine::EndSimulationEntityCommandBufferSystem>();
}

void ShopZoneVendingModelSystem::OnUpdate()
{
    // The buffer is created at the first change of look and shared by the later ones; a frame
    // without changes creates none.
    Engine::EntityCommandBuffer* ecb = nullptr;
    _buildings->ForEach(
        [&](ShopZoneVendingModels& models, HealthData& health)
        {
            const int32_t look = LookFor(static_cast<float>(health.health), static_cast<float>(health.startHealth),
                                         models.damagedPercent, models.normalPercent);
            // kUnset equals no look, so a new building always passes this test once.
            if (look == models.state)
            {
                return;
            }
            if (ecb == nullptr)
            {
                ecb = &_ecbSystem->CreateCommandBuffer();
            }
            models.state = look;
            if (look == ShopZoneVendingModels::kDestroyed)
            {
                // Health of -15, say, is written back as 0, for which LookFor still answers
                // destroyed, so the look does not flip.
                health.health = 0;
            }
            // A look the building was authored without is simply not switched.
            auto show = [&](Engine::Entity part, bool enabled)
            {
                if (part != Engine::Entity::Null)
                {
                    EntityCommandBufferExt::SetEntityEnabled(*ecb, part, enabled);
                }
            };
            show(models.destroyed, look == ShopZoneVendingModels::kDestroyed);
            show(models.damaged, look == ShopZoneVendingModels::kDamaged);
            show(models.normal, look == ShopZoneVendingModels::kNormal);
            show(models.full, look == ShopZoneVendingModels::kFull);
            // The solid body goes with the destroyed look and comes back with any other, so a
            // repaired building blocks again.
            show(models.collider, look != ShopZoneVendingModels::kDestroyed);
        });
}
