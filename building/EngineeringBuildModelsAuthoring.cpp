/*
 * Turns the authored model lists into an EngineeringBuildModels component on the building's
 * entity. Children in the entity lists are looked up as converted entities, while scene objects
 * and effects are passed on as references.
 */
#include "building/EngineeringBuildModelsAuthoring.h"

#include "building/EngineeringBuildModels.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/ecs/EntityManager.h"

namespace
{

std::vector<Engine::Entity> EntitiesOf(const std::vector<Engine::Ref<Engine::GameObject>>& objects,
                                       const Engine::GameObjectConversionSystem& conversionSystem)
{
    std::vector<Engine::Entity> entities;
    entities.reserve(objects.size());
    for (const Engine::Ref<Engine::GameObject>& object : objects)
    {
        // One entity is added per object, in order, so entry i of the result belongs to entry i of
        // the list.
        entities.push_back(conversionSystem.GetPrimaryEntity(object.Get()));
    }
    return entities;
}

} // namespace

void EngineeringBuildModelsAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                              Engine::GameObjectConversionSystem& conversionSystem)
{
    damaged = EntitiesOf(_damagedEntities, conversionSystem);
    built = EntitiesOf(_builtEntities, conversionSystem);
    EngineeringBuildModels models;
    models.maxDamagedPercent = _maxDamagedPercent;
    models.damaged = damaged;
    models.damagedGO = _damagedGO;
    models.built = built;
    models.builtGO = _builtGO;
    models.spawnEffect = _spawnEffect;
    // The state is left at none, which matches no health range, so the model system picks a look
    // on its first pass.
    dstManager.Add(entity, std::move(models));
}
