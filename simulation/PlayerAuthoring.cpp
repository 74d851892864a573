/*
 * Passes the converted hero entity to the current LevelLink and logs an error with the object's
 * name when it is not accepted.
 */
#include "simulation/PlayerAuthoring.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "simulation/LevelLink.h"

void PlayerAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& /*dstManager*/,
                              Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    // A refusal is only logged: the conversion carries on and the entity stays.
    if (!SharedECS::LevelLink::Current().SetPlayer(entity))
    {
        Engine::Log::Error(Engine::Format("PlayerAuthoring on \"{0}\": no HeroSpawner in the loaded scenes; the hero "
                                          "entity is not handed over",
                                          {gameObject().name()}));
    }
}
