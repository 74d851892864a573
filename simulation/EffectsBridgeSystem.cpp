/*
 * Counts the stun timer down first and passes the resulting state on afterwards, so the controller
 * hears of a stun's end in the same update in which the timer runs out.
 */
#include "simulation/EffectsBridgeSystem.h"

#include "engine/ecs/EntityQuery.h"
#include "simulation/EffectsController.h"
#include "simulation/EnemyComponents.h"

namespace Enemies::Specials::Systems
{
using Enemies::Components::EffectsData;
using Enemies::Components::EffectsMonoBridge;

void EffectsBridgeSystem::OnCreate()
{
    _query = &GetQuery<EffectsMonoBridge, EffectsData>();
}

void EffectsBridgeSystem::OnUpdate()
{
    const float dt = Time().DeltaTime;
    _query->ForEach(
        [dt](EffectsMonoBridge& bridge, EffectsData& effects)
        {
            if (effects.isElectroActive())
            {
                // The last step may overshoot: 0.010 less 0.016 leaves -0.006, which still reads
                // as not stunned.
                effects.electroTimer -= dt;
            }
            if (EffectsController* controller = bridge.effects.Get())
            {
                controller->SetElectro(effects.isElectroActive());
            }
        });
}

} // namespace Enemies::Specials::Systems
