/*
 * Death returns at once; the wait it starts ends by destroying the whole game object, not just
 * this component.
 */
#include "simulation/BaseAnimation.h"

#include "engine/async/Awaitables.h"
#include "engine/scene/GameObject.h"

void BaseAnimation::Death()
{
    StartTask("BaseAnimation.DestroyAfterDelay", DestroyAfterDelay());
}

Engine::Task<> BaseAnimation::DestroyAfterDelay()
{
    co_await Engine::Delay(kDestroyDelaySeconds, Engine::TimeKind::Scaled);
    Engine::Destroy(&gameObject());
}
