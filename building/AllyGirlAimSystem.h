#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EntityQuery;
}

// Points the ally at the nearest enemy within her range, walking or not (the soldiers' target search).
class AllyGirlAimSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _allies = nullptr;
    Engine::EntityQuery* _enemies = nullptr;
};
