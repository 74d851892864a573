#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

namespace Engine
{
class BeginInitializationEntityCommandBufferSystem;
class EntityCommandBuffer;
} // namespace Engine

namespace SharedECS::Systems
{

// Bursts the electro charges: a charge that comes down below 0.3 m, or enters an enemy or an obstacle,
// shows its hit effect (next frame) and stuns every enemy within its radius for its time. It deals no
// damage. An enemy still stunned keeps the time it has left: stuns neither stack nor refresh. A charge that
// has burst is spent (its life set to 0) and never bursts again.
class ElectroBulletHitSystem final : public Engine::System
{
public:
    // Below this height a charge has come down and bursts.
    static constexpr float kGroundHeight = 0.3f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _bullets = nullptr;
    Engine::EntityQuery* _enemies = nullptr;
    Engine::BeginInitializationEntityCommandBufferSystem* _nextFrame = nullptr;
};

} // namespace SharedECS::Systems
