#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EntityQuery;
}

// Shows each soldier's clip: at its post the shooting clip while it has a target and idle without one; on its
// way the walking clip while its agent moves faster than kMovingSpeed, idle otherwise.
class SoldierAnimationSystem final : public Engine::System
{
public:
    static constexpr float kMovingSpeed = 0.1f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _soldiers = nullptr;
};
