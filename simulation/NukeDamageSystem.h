#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class BeginInitializationEntityCommandBufferSystem;
}

namespace SharedECS::Systems
{

// The nuke's blast ring. Every frame each enemy within the ring's radius (distance in three dimensions
// between world positions, the radius itself included) takes the blast's damage; then the ring grows by
// TargetRadius / Duration a second, and once it has reached TargetRadius the blast is destroyed at the start
// of the next frame. An enemy that stays inside is hit once a frame. Main thread, late group.
class NukeDamageSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _blasts = nullptr;
    Engine::EntityQuery* _enemies = nullptr;
    Engine::BeginInitializationEntityCommandBufferSystem* _nextFrame = nullptr;
};

} // namespace SharedECS::Systems
