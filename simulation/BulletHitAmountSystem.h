#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class BeginInitializationEntityCommandBufferSystem;
}

namespace SharedECS::Systems
{

// Counts the hits direct bullets took this frame, last in the late group, once damage and knock-back have
// used them. Each hit uses up one of the bullet's hits and leaves an effect where the bullet is: the
// pierce effect while hits remain, the destroy effect when they run out or the target is an obstacle, and
// then the bullet's life is set to 0 so the lifetime step removes it. The hits are then emptied for the
// next frame. Effects appear at the start of the next frame.
class BulletHitAmountSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _bullets = nullptr;
    Engine::BeginInitializationEntityCommandBufferSystem* _nextFrame = nullptr;
};

} // namespace SharedECS::Systems
