#pragma once

#include "engine/ecs/System.h"

namespace SharedECS::Systems
{

// Knocks back what bullets hit this frame: each target with a body and movement rules is pushed
// horizontally away from the bullet by the bullet's impulse, and its speed limit is lifted for a moment so
// the push is not clamped away (StatusSystem restores it). Impulses below `kMinImpulse` push nothing.
class BulletHitImpulseTriggerSystem final : public Engine::System
{
public:
    static constexpr float kMinImpulse = 0.01f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _bullets = nullptr;
};

} // namespace SharedECS::Systems
