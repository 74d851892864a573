/*
 * Conversion copies the authored settings into a ShopZoneData on the zone's entity, with the
 * building object replaced by its converted entity.
 */
#include "building/ShopZoneDataAuthoring.h"

#include "building/ShopZoneData.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"

void ShopZoneDataAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                    Engine::GameObjectConversionSystem& conversionSystem)
{
    const Engine::Entity building = conversionSystem.GetPrimaryEntity(health.Get());
    // A zone authored without a building stays silent; a named building that gave no entity is
    // logged, and the zone is added all the same.
    if (health && building == Engine::Entity::Null)
    {
        Engine::Log::Error(
            Engine::Format("ShopZoneDataAuthoring on \"{0}\": the building \"{1}\" is not converted with "
                           "the zone; the zone works as one without a building",
                           {gameObject().name(), health->name()}));
    }
    // Filled by position, so the order must follow ShopZoneData's fields; the two floats at the
    // end would swap without a compile error.
    dstManager.Add(entity, ShopZoneData{building, canvas, uiController, startWaitTime, timer});
}
