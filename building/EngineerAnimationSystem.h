#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EntityQuery;
}

// Shows each engineer's clip: building while it works, running while it searches with its agent going, idle
// while it searches standing still.
class EngineerAnimationSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _engineers = nullptr;
};
