/*
 * Puts the fence's number on its entity as SavedFenceData when the scene object is converted.
 */
#include "building/SavedFenceAuthoring.h"

#include "engine/ecs/EntityManager.h"
#include "simulation/BuildingComponents.h"

void SavedFenceAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                  Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    dstManager.Add(entity, SavedFenceData{index});
}
