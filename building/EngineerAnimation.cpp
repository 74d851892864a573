#include "building/EngineerAnimation.h"

#include "engine/async/Awaitables.h"
#include "engine/scene/GameObject.h"

void EngineerAnimation::SetState(EngineerAnimationState state)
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
    case EngineerAnimationState::moving:
        player->CrossFade(_run);
        break;
    case EngineerAnimationState::building:
        player->CrossFade(_build);
        break;
    case EngineerAnimationState::idle:
        player->CrossFade(_idle);
        break;
    }
}

void EngineerAnimation::Death()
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
    StartTask("EngineerAnimation.DestroyAfterDelay", DestroyAfterDelay());
    if (Engine::AnimationPlayer* player = _animation.Get())
    {
        player->CrossFade(_die);
    }
}

Engine::Task<> EngineerAnimation::DestroyAfterDelay()
{
    co_await Engine::Delay(kDestroyDelaySeconds, Engine::TimeKind::Scaled);
    Engine::Transform* root = transform().parent();
    Engine::Destroy(root != nullptr ? &root->gameObject() : &gameObject());
}
