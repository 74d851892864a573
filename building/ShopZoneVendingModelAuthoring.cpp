/*
 * Conversion and Start both branch on the saved Buildings value. With it on, conversion gives the
 * building's entity the look entities and thresholds that ShopZoneVendingModelSystem works from.
 * With it off, conversion disables the part entities and the building's own, and Start hides the
 * scene object.
 */
#include "building/ShopZoneVendingModelAuthoring.h"

#include "building/ShopZoneVendingModels.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "simulation/state/SaveFile.h"

void ShopZoneVendingModelAuthoring::Start()
{
    if (SaveFile::instance().Buildings == 0)
    {
        gameObject().SetActive(false);
    }
}

void ShopZoneVendingModelAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                            Engine::GameObjectConversionSystem& conversionSystem)
{
    // LookFor tests the damaged share first: with damaged 0.7 and normal 0.3, a share of 0.5 is
    // damaged and 0.7 is already full. The values are logged but kept as authored.
    if (_normalPercent < _damagedPercent)
    {
        Engine::Log::Error(Engine::Format("ShopZoneVendingModelAuthoring on \"{0}\": _normalPercent is below "
                                          "_damagedPercent; the normal look is never shown",
                                          {gameObject().name()}));
    }
    auto entityOf = [&](const Engine::Ref<Engine::GameObject>& object)
    { return conversionSystem.GetPrimaryEntity(object.Get()); };
    if (SaveFile::instance().Buildings != 0)
    {
        ShopZoneVendingModels models;
        models.collider = entityOf(_collider);
        models.destroyed = entityOf(_destroyed);
        models.damaged = entityOf(_damaged);
        models.normal = entityOf(_normal);
        models.full = entityOf(_full);
        models.damagedPercent = _damagedPercent;
        models.normalPercent = _normalPercent;
        // The state is left at kUnset, so the system's first pass over this building switches each
        // look on or off.
        dstManager.Add(entity, models);
        return;
    }
    // Without buildings the machine is not there at all: no look, no body, no repair site, no entity.
    for (const Engine::Ref<Engine::GameObject>* part :
         {&_destroyed, &_damaged, &_normal, &_full, &_collider, &_buildTrigger})
    {
        const Engine::Entity partEntity = entityOf(*part);
        // A part that yielded no entity has nothing to carry the marker and is skipped.
        if (partEntity != Engine::Entity::Null)
        {
            dstManager.Add<Engine::Disabled>(partEntity);
        }
    }
    dstManager.Add<Engine::Disabled>(entity);
}
