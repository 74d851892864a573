#pragma once

#include "engine/ecs/Entity.h"

namespace Engine
{
class EntityManager;
}

// Whether `worker` is an engineer at work on a building: a worker that no longer exists, or is not an engineer,
// holds no claim, so a building it named is free for the next one.
bool IsLiveWorker(const Engine::EntityManager& entities, Engine::Entity worker);
