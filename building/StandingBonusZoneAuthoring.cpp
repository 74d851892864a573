/*
 * Links a zone's entity and its controller both ways: the controller learns which entity to switch
 * on and off, and the entity's zone data names the controller that serves it.
 */
#include "building/StandingBonusZoneAuthoring.h"

#include "building/ShopZoneData.h"
#include "engine/ecs/EntityManager.h"

void StandingBonusZoneAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                         Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    StandingBonusZoneController* controller = _zoneController.Get();
    if (controller == nullptr)
    {
        return;
    }
    controller->triggerEntity = entity;
    dstManager.Add(
        entity, ShopZoneData{Engine::Entity::Null, _canvas, Engine::Ref<BasePlayerInTrigger>(controller), 0.0f, 0.0f});
    dstManager.SetEnabled(entity, false);
}
