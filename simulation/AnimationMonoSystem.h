#pragma once

#include "engine/ecs/System.h"

class BaseAnimation;

namespace SharedECS::Components
{
struct AimData;
struct AnimationMonoData;
struct MonoData;
struct MovementData;
} // namespace SharedECS::Components

namespace SharedECS::Systems
{

// Drives each character's animation controller from its entity every frame (movement, aim, attacking, jump
// and special shot) and runs the attack hand-shake: the controller's `attack`, raised by a clip at the moment
// a blow lands, becomes the mailbox's `animAttackCalled`; an attack system acts on it and raises
// `animAttackConsumed`; the next run clears both and the controller's `attack`. So a blow is dealt once per
// clip event, at least two frames apart, and an event raised while a call is pending is absorbed by it.
//
// Runs on the main thread, because it calls scene objects, and only once the hero is ready. A destroyed
// controller gets no calls, but its one-shot mail (jump, special shot, a consumed call) is still cleared.
class AnimationMonoSystem final : public Engine::System
{
public:
    // One character's update.
    static void Drive(const Components::MovementData& movement, const Components::AimData& aim,
                      Components::AnimationMonoData& animation, Components::MonoData& mono);
    // The attack hand-shake step; `animation` may be nullptr (its controller is gone).
    static void HandShake(BaseAnimation* animation, Components::MonoData& mono);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace SharedECS::Systems
