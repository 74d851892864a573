/*
 * Copies the larva settings into the entity's hatching data once, at conversion, so later changes
 * to the asset do not reach entities already converted.
 */
#include "simulation/LarvaeBabySpawn.h"

#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/scene/GameObject.h"

namespace Enemies::Specials::Larvae
{

void LarvaeBabySpawnAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                       Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    if (!_settings)
    {
        Engine::Log::Error(Engine::Format("LarvaeBabySpawnAuthoring on \"{0}\": no settings asset; the larva hatches "
                                          "nothing",
                                          {gameObject().name()}));
        // The entity goes without LarvaeBabySpawnData, so the spawn system's query passes it over.
        return;
    }
    const LarvaeSettingsSO& settings = *_settings;
    // `timer` is not filled from the settings and keeps its default 0.
    LarvaeBabySpawnData spawn;
    spawn.spawnAmount = settings.babyAmount;
    spawn.distance = settings.spawnDistance;
    spawn.radius = settings.spawnRadius;
    spawn.prefab = settings.prefab;
    spawn.spawnRate = settings.spawnRate;
    dstManager.Add(entity, std::move(spawn));
}

} // namespace Enemies::Specials::Larvae
