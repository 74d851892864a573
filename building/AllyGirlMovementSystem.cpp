/*
 * Drives the ally's clips, facing and walking from the target held in AimData and the hero's
 * position. Clips and facing are handled on every update, while new destinations are spaced out
 * through AgentData's lastUpdate. Without a nav agent only the clips are updated, and without a
 * hero only the walking stops.
 */
#include "building/AllyGirlMovementSystem.h"

#include "building/AgentData.h"
#include "building/AllyGirlAnimation.h"
#include "building/AllyGirlData.h"
#include "building/TurnToward.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "engine/scene/Transform.h"
#include "simulation/Components.h"
#include "simulation/LevelLink.h"
#include "simulation/MonoBridgeComponents.h"

#include <glm/geometric.hpp>

using namespace SharedECS::Components;

std::optional<glm::vec3> AllyGirlMovementSystem::FollowPoint(glm::vec3 position, glm::vec3 heroPosition,
                                                             float playerOffset)
{
    const glm::vec3 offset = position - heroPosition;
    const float distance = glm::length(offset);
    // The second test matters when playerOffset is 0: a distance of 0 is not below it, and the
    // division further down would be by zero.
    if (distance < playerOffset || !(distance > 0.0f))
    {
        return std::nullopt;
    }
    // With the hero at the origin, her at (6, 0, 8) and an offset of 5, the distance is 10, the
    // factor 0.5 and the goal (3, 0, 4).
    return heroPosition + offset * (playerOffset / distance);
}

void AllyGirlMovementSystem::OnCreate()
{
    _allies = &GetQuery<const AllyGirlData, const AimData, const Engine::LocalToWorld, AgentData, AnimationMonoData>();
}

void AllyGirlMovementSystem::OnUpdate()
{
    const Engine::EntityManager& entities = Entities();
    const Engine::LocalToWorld* hero = entities.TryGet<Engine::LocalToWorld>(SharedECS::LevelLink::Current().Hero());
    const double now = Time().ElapsedTime;
    const float dt = Time().DeltaTime;
    _allies->ForEach(
        [&](const AllyGirlData& ally, const AimData& aim, const Engine::LocalToWorld& localToWorld, AgentData& agent,
            AnimationMonoData& animation)
        {
            const bool hasTarget = aim.target != Engine::Entity::Null;
            Engine::NavMeshAgent* navigation = agent.agent.Get();
            // 1.-2.
            if (BaseAnimation* clips = animation.anim.Get())
            {
                clips->SetAttacking(hasTarget);
                // SetRun belongs to AllyGirlAnimation and not to the base override set, so another
                // animation type gets the attack state alone.
                if (auto* allyClips = dynamic_cast<AllyGirlAnimation*>(clips))
                {
                    const float speed = navigation != nullptr ? glm::length(navigation->velocity()) : 0.0f;
                    allyClips->SetRun(speed > kRunSpeed);
                }
            }
            if (navigation == nullptr)
            {
                return;
            }
            // 3.-4.
            if (navigation->updateRotation == hasTarget)
            {
                navigation->updateRotation = !hasTarget;
            }
            if (hasTarget)
            {
                Engine::Transform& body = navigation->transform();
                body.SetRotation(TurnToward(body.rotation(), aim.aimDirection, dt * kTurnSpeed));
            }
            // 5.-7.
            if (now < agent.lastUpdate + kReplanSeconds || hero == nullptr)
            {
                return;
            }
            if (const std::optional<glm::vec3> goal =
                    FollowPoint(localToWorld.Position(), hero->Position(), ally.playerOffset))
            {
                navigation->SetDestination(*goal);
                agent.lastUpdate = now;
            }
        });
}
