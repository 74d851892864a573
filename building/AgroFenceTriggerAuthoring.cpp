/*
 * Gives a trigger entity its effect, tick clock and empty hit buffer, all of which
 * AgroFenceHitSystem's query requires.
 */
#include "building/AgroFenceTriggerAuthoring.h"

#include "building/AgroFenceData.h"
#include "engine/ecs/EntityManager.h"

void AgroFenceTriggerAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                        Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    dstManager.Add(entity, AgroFenceTriggerModel{_effect});
    // Starting at zero keeps the first tick from coming before world time 1.0.
    dstManager.Add(entity, AgroFenceTrigger{0.0});
    dstManager.AddBuffer<AgroFenceHitData>(entity);
}
