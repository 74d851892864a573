/*
 * Accepts a worker only if it is non-null, still exists and carries EngineerData.
 */
#include "building/EngineerWork.h"

#include "engine/ecs/EntityManager.h"
#include "simulation/EngineerData.h"

bool IsLiveWorker(const Engine::EntityManager& entities, Engine::Entity worker)
{
    return worker != Engine::Entity::Null && entities.Exists(worker) && entities.Has<EngineerData>(worker);
}
