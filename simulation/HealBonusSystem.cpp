#include "simulation/HealBonusSystem.h"

#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/World.h"
#include "simulation/BonusComponents.h"
#include "simulation/Components.h"

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

void HealBonusSystem::OnCreate()
{
    _healing = &GetQuery<IgnoreDamage, HealBonusData, MonoData, HealthData>();
    _endOfFrame = &GetWorld().GetOrCreateSystem<Engine::EndSimulationEntityCommandBufferSystem>();
}

void HealBonusSystem::OnUpdate()
{
    const float dt = Time().DeltaTime;
    Engine::EntityCommandBuffer::ParallelWriter ecb = _endOfFrame->CreateCommandBuffer().AsParallelWriter();
    int index = 0;
    _healing->ForEach(
        [&](Engine::Entity hero, IgnoreDamage& ignore, HealBonusData& heal, MonoData& mono, HealthData& health)
        {
            const int sortKey = index++;
            // 1. Already ended: the component comes off at the end of this frame.
            if (heal.timer >= heal.time)
            {
                return;
            }
            // 2.-3. Immune, and the bar rises by this frame's share.
            ignore.ignoreFromBonus = true;
            heal.timer += dt;
            mono.healthRestored += heal.healthToRestore / heal.time * dt;
            // 4. Still running.
            if (heal.timer < heal.time)
            {
                return;
            }
            // 5. The end: the bar and the real health at full, hurtable again.
            ignore.ignoreFromBonus = false;
            ecb.Remove<HealBonusData>(sortKey, hero);
            mono.healthRestored = static_cast<float>(health.startHealth);
            health.health = health.startHealth;
        });
}

} // namespace SharedECS::Systems
