#include "simulation/AnimationMonoSystem.h"

#include "engine/ecs/EntityQuery.h"
#include "simulation/BaseAnimation.h"
#include "simulation/Components.h"
#include "simulation/MonoBridgeComponents.h"

namespace SharedECS::Systems
{
using namespace SharedECS::Components;

void AnimationMonoSystem::OnCreate()
{
    _query = &GetQuery<const MovementData, const AimData, AnimationMonoData, MonoData>();
}

void AnimationMonoSystem::OnUpdate()
{
    _query->ForEach([](const MovementData& movement, const AimData& aim, AnimationMonoData& animation, MonoData& mono)
                    { Drive(movement, aim, animation, mono); });
}

void AnimationMonoSystem::Drive(const MovementData& movement, const AimData& aim, AnimationMonoData& animation,
                                MonoData& mono)
{
    // 1.-2. Every call looks the controller up again: a call before may have destroyed it.
    if (BaseAnimation* controller = animation.anim.Get())
    {
        controller->SetMovementData(movement.direction, aim.aimDirection);
    }
    if (BaseAnimation* controller = animation.anim.Get())
    {
        controller->SetAttacking(mono.isAttacking);
    }

    // 3.
    HandShake(animation.anim.Get(), mono);

    // 4.-5. One-shot requests: cleared first, so a request raised by the call itself waits for the next run.
    if (mono.jump)
    {
        mono.jump = false;
        if (BaseAnimation* controller = animation.anim.Get())
        {
            controller->SetJump();
        }
    }
    if (mono.specialShoot)
    {
        mono.specialShoot = false;
        if (BaseAnimation* controller = animation.anim.Get())
        {
            controller->SetShoot();
        }
    }
}

void AnimationMonoSystem::HandShake(BaseAnimation* animation, MonoData& mono)
{
    if (mono.animAttackCalled)
    {
        // A call waits until an attack system has consumed it; then the next clip event may call again.
        if (mono.animAttackConsumed)
        {
            mono.animAttackCalled = false;
            if (animation != nullptr)
            {
                animation->SetAttack(false);
            }
        }
        return;
    }
    if (animation != nullptr && animation->attack())
    {
        mono.animAttackCalled = true;
        mono.animAttackConsumed = false;
    }
}

} // namespace SharedECS::Systems
