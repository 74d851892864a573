/*
 * Each update works out a soldier's animation afresh from its duty, target and agent speed and
 * hands it to SetState. Nothing is remembered here; asking for the same state every frame is fine
 * because SetState acts on a change only.
 */
#include "building/SoldierAnimationSystem.h"

#include "building/AgentData.h"
#include "building/SoldierAnimation.h"
#include "building/SoldierData.h"
#include "engine/ecs/EntityQuery.h"
#include "simulation/Components.h"
#include "simulation/MonoBridgeComponents.h"

#include <glm/geometric.hpp>

using namespace SharedECS::Components;

void SoldierAnimationSystem::OnCreate()
{
    _soldiers = &GetQuery<const SoldierData, const AimData, AgentData, AnimationMonoData>();
}

void SoldierAnimationSystem::OnUpdate()
{
    _soldiers->ForEach(
        [](const SoldierData& soldier, const AimData& aim, AgentData& agent, AnimationMonoData& animation)
        {
            // An entity whose animation is unset or of another type is passed over.
            auto* clips = dynamic_cast<SoldierAnimation*>(animation.anim.Get());
            if (clips == nullptr)
            {
                return;
            }
            if (soldier.state == SoldierState::shooting)
            {
                clips->SetState(aim.target == Engine::Entity::Null ? SoldierAnimation::AnimationState::idle
                                                                   : SoldierAnimation::AnimationState::shooting);
                return;
            }
            // A missing agent counts as speed 0 and shows idle. The threshold is exclusive, so
            // exactly 0.1 is idle too, which keeps slight drift from starting the walk.
            const Engine::NavMeshAgent* navigation = agent.agent.Get();
            const float speed = navigation != nullptr ? glm::length(navigation->velocity()) : 0.0f;
            clips->SetState(speed > kMovingSpeed ? SoldierAnimation::AnimationState::moving
                                                 : SoldierAnimation::AnimationState::idle);
        });
}
