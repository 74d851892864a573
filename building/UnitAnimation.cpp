/*
 * Turns state numbers into cross-fades, skipping repeats, and runs a death once.
 */
#include "building/UnitAnimation.h"

#include "engine/async/Awaitables.h"
#include "engine/scene/GameObject.h"

void UnitAnimation::ShowState(int32_t state, const std::string& clip)
{
    // The shown state starts at 0, so a first call with 0 fades nothing.
    if (state == _shownState)
    {
        return;
    }
    // Recorded even without a player, so the same state is not tried again.
    _shownState = state;
    if (Engine::AnimationPlayer* player = _animation.Get())
    {
        player->CrossFade(clip);
    }
}

void UnitAnimation::Death()
{
    if (_dead)
    {
        return;
    }
    _dead = true;
    if (Engine::NavMeshAgent* agent = _agent.Get())
    {
        agent->SetEnabled(false);
    }
    StartTask("UnitAnimation.DestroyAfterDelay", DestroyAfterDelay());
    if (Engine::AnimationPlayer* player = _animation.Get())
    {
        player->CrossFade(_die);
    }
}

Engine::Task<> UnitAnimation::DestroyAfterDelay()
{
    co_await Engine::Delay(kDestroyDelaySeconds, Engine::TimeKind::Scaled);
    // An object without a parent destroys itself.
    Engine::Transform* root = transform().parent();
    Engine::Destroy(root != nullptr ? &root->gameObject() : &gameObject());
}
