/*
 * Chooses each engineer's clip on every update from its work state and its navigation agent. It
 * keeps no state of its own: SetState ignores a repeated state, so calling it each frame does not
 * restart the clip.
 */
#include "building/EngineerAnimationSystem.h"

#include "building/AgentData.h"
#include "building/EngineerAnimation.h"
#include "engine/ecs/EntityQuery.h"
#include "simulation/EngineerData.h"
#include "simulation/MonoBridgeComponents.h"

using namespace SharedECS::Components;
using State = EngineerAnimation::EngineerAnimationState;

void EngineerAnimationSystem::OnCreate()
{
    _engineers = &GetQuery<const EngineerData, const AgentData, AnimationMonoData>();
}

void EngineerAnimationSystem::OnUpdate()
{
    _engineers->ForEach(
        [](const EngineerData& engineer, const AgentData& agent, AnimationMonoData& animation)
        {
            auto* clips = dynamic_cast<EngineerAnimation*>(animation.anim.Get());
            // The cast gives null for an empty reference or another kind of animation; such an
            // entity is skipped.
            if (clips == nullptr)
            {
                return;
            }
            if (engineer.state == EngineerState::building)
            {
                clips->SetState(State::building);
                return;
            }
            const Engine::NavMeshAgent* navigation = agent.agent.Get();
            // A missing agent counts as stopped, so isStopped is not read through null.
            const bool stopped = navigation == nullptr || navigation->isStopped;
            clips->SetState(stopped ? State::idle : State::moving);
        });
}
