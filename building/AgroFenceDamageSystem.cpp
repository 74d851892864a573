/*
 * Walks the trigger entities, takes the damage from each one's parent and passes it on for every
 * hit in the trigger's buffer not yet marked.
 */
#include "building/AgroFenceDamageSystem.h"

#include "building/AgroFenceData.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "simulation/Components.h"
#include "simulation/EnemyWeaponSystem.h"

void AgroFenceDamageSystem::OnCreate()
{
    _triggers = &GetQuery<const Engine::Parent, const AgroFenceTrigger, Engine::Buffer<AgroFenceHitData>>();
}

void AgroFenceDamageSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    _triggers->ForEach(
        [&](const Engine::Parent& parent, const AgroFenceTrigger&, Engine::Buffer<AgroFenceHitData>& hits)
        {
            const auto* damage = entities.TryGet<SharedECS::Components::DamageData>(parent.Value);
            if (damage == nullptr)
            {
                // The hits stay unmarked here, so a later update can still deal them if they
                // remain buffered.
                return;
            }
            for (AgroFenceHitData& hit : hits)
            {
                if (!hit.processed)
                {
                    // Written through the reference into the buffer; on a copy the mark would be
                    // lost and the hit dealt again.
                    hit.processed = true;
                    SharedECS::Systems::EnemyWeaponSystem::GiveDamage(damage->damage, hit.hit, entities);
                }
            }
        });
}
