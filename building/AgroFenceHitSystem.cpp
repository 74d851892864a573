/*
 * Lists the enemies touching each fence trigger in the trigger's AgroFenceHitData buffer, at most
 * once per kTickInterval. The trigger's parent entity is the fence, and its CanDamage decides
 * whether the trigger may tick at all. AgroFenceTrigger keeps the time of the last tick. Entries
 * are written with processed false and no damage is dealt here, so the buffer is the hand-over to
 * whatever deals it.
 */
#include "building/AgroFenceHitSystem.h"

#include "building/AgroFenceData.h"
#include "building/AgroFenceTriggerAuthoring.h"
#include "engine/conversion/SceneTransform.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/StatefulEvents.h"
#include "engine/scene/GameObject.h"
#include "simulation/EnemyComponents.h"

#include <algorithm>

using TriggerModel = AgroFenceTriggerAuthoring::AgroFenceTriggerModel;

void AgroFenceHitSystem::OnCreate()
{
    _triggers = &GetQuery<const Engine::Buffer<Engine::StatefulTriggerEvent>, const Engine::Parent, const TriggerModel,
                          Engine::Buffer<AgroFenceHitData>, AgroFenceTrigger>();
}

void AgroFenceHitSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    const double now = Time().ElapsedTime;
    _triggers->ForEach(
        [&](Engine::Entity trigger, const Engine::Buffer<Engine::StatefulTriggerEvent>& events,
            const Engine::Parent& parent, const TriggerModel& model, Engine::Buffer<AgroFenceHitData>& hits,
            AgroFenceTrigger& tick)
        {
            const auto* fence = entities.TryGet<AgroFenceData>(parent.Value);
            // Returning early leaves both the clock and the old list untouched, so a trigger held
            // back longer than the interval ticks on the first update that lets it through.
            if (fence == nullptr || !fence->CanDamage)
            {
                return;
            }
            const auto* scene = entities.TryGet<Engine::SceneTransform>(trigger);
            const Engine::Transform* object = scene != nullptr ? scene->Value.Get() : nullptr;
            // A trigger without a scene object passes this check and ticks like an active one.
            if (object != nullptr && !object->gameObject().activeInHierarchy())
            {
                return;
            }
            // After a tick at 10.0 an update at 10.5 returns and one at 11.0 ticks. The actual
            // time is stored, so a tick at 11.25 puts the next at 12.25 or later.
            if (now - tick.LastDamageTime < kTickInterval)
            {
                return;
            }
            // The clock restarts even when no enemy is found, so one that enters just afterwards
            // waits for the next tick.
            tick.LastDamageTime = now;
            hits.clear();
            for (const Engine::StatefulTriggerEvent& event : events)
            {
                const Engine::Entity other = event.GetOtherEntity(trigger);
                if (!entities.Has<Enemies::EnemyData>(other))
                {
                    continue;
                }
                const bool listed = std::any_of(hits.begin(), hits.end(),
                                                [other](const AgroFenceHitData& hit) { return hit.hit == other; });
                if (!listed)
                {
                    hits.push_back(AgroFenceHitData{other, false});
                }
            }
            if (!hits.empty())
            {
                model.ShowEffect();
            }
        });
}
