#pragma once

#include "engine/conversion/ConversionWorld.h"
#include "engine/ecs/World.h"

// The running system of type T on the default entity world (the world levels are converted into); nullptr
// when there is no such world or the system is not registered there.
template <class T>
T* DefaultWorldSystem()
{
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    return target != nullptr ? target->world().GetExistingSystem<T>() : nullptr;
}
