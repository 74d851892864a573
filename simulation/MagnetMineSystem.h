#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EndSimulationEntityCommandBufferSystem;
}

namespace SharedECS::Systems
{

// The live magnet mine. While its entity is enabled it counts its life down on scaled time (the enemies run
// at it meanwhile, see EnemyTargetingSystem); when the life runs out it deals kBlastDamage to every enemy
// within its radius (distance in three dimensions, the radius itself included), tells its bonus, restores its
// life for the next offer and disables its entity at the end of this frame's simulation. Main thread.
class MagnetMineSystem final : public Engine::System
{
public:
    static constexpr int kBlastDamage = 100000;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _mines = nullptr;
    Engine::EntityQuery* _enemies = nullptr;
    Engine::EndSimulationEntityCommandBufferSystem* _endOfFrame = nullptr;
};

} // namespace SharedECS::Systems
