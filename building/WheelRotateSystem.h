#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EntityQuery;
}

// Spins every wheel about the car's X axis by the car's speed in radians per second, whatever the car's
// actual motion.
class WheelRotateSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _wheels = nullptr;
};
