#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EntityQuery;
}

// Deals the car's hits once each: its damage to every collected enemy (through the enemies' damage rule, so
// an immune enemy takes none), and, from a knock-back of at least kMinImpulse, a push away from the car on the
// ground plane with the speed clamp lifted for a while. Runs in the late group before the deaths are seen.
class CarDamageSystem final : public Engine::System
{
public:
    static constexpr float kMinImpulse = 0.1f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _cars = nullptr;
};
