/*
 * Passes the freshly converted hero entity on to the scene's spawner, looking the spawner up first
 * when its shared reference is still empty.
 */
#include "simulation/PlayerAuthoring.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "flow/HeroSpawner.h"

void PlayerAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& /*dstManager*/,
                              Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    // The hero may convert before the spawner has woken (both are created with the scene).
    if (!Managers::HeroSpawner::instance)
    {
        // The result goes into the shared reference itself, so code that reads it later finds the
        // spawner too; when the search finds nothing, the null test below ends the handover.
        Managers::HeroSpawner::instance = Engine::SceneManager::FindObjectOfType<Managers::HeroSpawner>();
    }
    Managers::HeroSpawner* spawner = Managers::HeroSpawner::instance.Get();
    if (spawner == nullptr)
    {
        Engine::Log::Error(Engine::Format("PlayerAuthoring on \"{0}\": no HeroSpawner in the loaded scenes; the hero "
                                          "entity is not handed over",
                                          {gameObject().name()}));
        return;
    }
    spawner->SetPlayer(entity);
}
