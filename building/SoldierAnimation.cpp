#include "building/SoldierAnimation.h"

#include "engine/async/Awaitables.h"
#include "engine/scene/GameObject.h"

void SoldierAnimation::SetState(AnimationState state)
{
    if (state == _state)
    {
        return;
    }
    _state = state;
    Engine::AnimationPlayer* player = _animation.Get();
    if (player == nullptr)
    {
        return;
    }
    switch (state)
    {
    case AnimationState::idle:
        player->CrossFade(_idle);
        break;
    case AnimationState::moving:
        player->CrossFade(_moving);
        break;
    case AnimationState::shooting:
        player->CrossFade(_shooting);
        break;
    }
}

void SoldierAnimation::Death()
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
    StartTask("SoldierAnimation.DestroyAfterDelay", DestroyAfterDelay());
    if (Engine::AnimationPlayer* player = _animation.Get())
    {
        player->CrossFade(_die);
    }
}

Engine::Task<> SoldierAnimation::DestroyAfterDelay()
{
    co_await Engine::Delay(kDestroyDelaySeconds, Engine::TimeKind::Scaled);
    Engine::Transform* root = transform().parent();
    Engine::Destroy(root != nullptr ? &root->gameObject() : &gameObject());
}
