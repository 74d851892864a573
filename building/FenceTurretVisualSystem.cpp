/*
 * Recomputes each built turret's state from its fence buffer on every update and touches the
 * models only when the result differs from the state stored in FenceTurretData. That stored state
 * is what one update hands to the next.
 */
#include "building/FenceTurretVisualSystem.h"

#include "building/FenceTurretData.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "simulation/Components.h"

void FenceTurretVisualSystem::OnCreate()
{
    _turrets = &GetQuery<const Engine::Buffer<FenceTurretFence>, FenceTurretData, Engine::Rotation>();
}

void FenceTurretVisualSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    _turrets->ForEach(
        [&](const Engine::Buffer<FenceTurretFence>& fences, FenceTurretData& turret, Engine::Rotation&)
        {
            if (turret.state == FenceTurretState::notBuild)
            {
                return;
            }
            const FenceTurretState old = turret.state;
            turret.state = FenceTurretState::normal;
            for (const FenceTurretFence& fence : fences)
            {
                const auto* health = entities.TryGet<SharedECS::Components::HealthData>(fence.fence);
                // A fence without HealthData counts as standing, and an empty buffer leaves the
                // turret normal.
                if (health != nullptr && health->health <= 0)
                {
                    turret.state = FenceTurretState::disabled;
                    break;
                }
            }
            if (turret.state != old)
            {
                const bool working = turret.state == FenceTurretState::normal;
                // A working, upgraded turret passes false, true, true; a disabled one passes false
                // three times.
                turret.ShowModels(working && !turret.upgraded, working && turret.upgraded, working);
            }
        });
}
