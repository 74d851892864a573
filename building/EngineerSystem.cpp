/*
 * Drops engineers' claims that no longer hold, keeps an engineer that is not searching in place,
 * and sends a searching one toward a damaged building. OnUpdate lists the target buildings once
 * and passes that list to Update for each engineer, which calls Choose when its wait is over.
 * Choosing makes no claim and this code only clears claims, so two searching engineers can head
 * for the same building.
 */
#include "building/EngineerSystem.h"

#include "building/AgentData.h"
#include "building/EngineerWork.h"
#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "engine/scene/Transform.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/EngineerData.h"

#include <glm/geometric.hpp>

#include <limits>
#include <vector>

using namespace SharedECS::Components;

namespace
{

glm::vec3 PositionOf(const Engine::EntityManager& entities, Engine::Entity entity)
{
    // An entity without a Translation counts as standing at the world origin.
    const Engine::Translation* translation = entities.TryGet<Engine::Translation>(entity);
    return translation != nullptr ? translation->Value : glm::vec3(0.0f);
}

} // namespace

std::optional<glm::vec3> EngineerSystem::Choose(std::span<const Engine::Entity> buildings, glm::vec3 position,
                                                const Engine::EntityManager& entities)
{
    int32_t bestPriority = 0;
    std::optional<glm::vec3> chosen;
    // Starting at infinity lets the first free damaged building win on distance even when its
    // priority is 0.
    float chosenSquared = std::numeric_limits<float>::infinity();
    for (const Engine::Entity building : buildings)
    {
        const EngineerTarget* target = entities.TryGet<EngineerTarget>(building);
        const HealthData* health = entities.TryGet<HealthData>(building);
        // Claimed, or not in need of work (at or above full health; a building without health never is).
        if (target == nullptr || IsLiveWorker(entities, target->worker) || health == nullptr ||
            health->health >= health->startHealth)
        {
            continue;
        }
        const glm::vec3 place = PositionOf(entities, building);
        const glm::vec3 offset = place - position;
        const float squared = glm::dot(offset, offset);
        // With A at priority 2 and 10 units away, then B at priority 1 and 5 units away, B wins
        // because 25 is below 100, and the priority to beat drops to 1. The result therefore
        // depends on list order.
        if (target->priority > bestPriority || squared < chosenSquared)
        {
            chosen = place;
            chosenSquared = squared;
            bestPriority = target->priority;
        }
    }
    return chosen;
}

void EngineerSystem::OnCreate()
{
    _engineers = &GetQuery<const Engine::Translation, AgentData, EngineerData>();
    _buildings = &GetQuery<const EngineerTarget>();
}

void EngineerSystem::OnUpdate()
{
    const std::vector<Engine::Entity> buildings = _buildings->ToEntityArray();
    const float now = static_cast<float>(Time().ElapsedTime);
    _engineers->ForEach([&](Engine::Entity engineer, const Engine::Translation& translation, AgentData& agent,
                            EngineerData& data) { Update(engineer, translation.Value, agent, data, buildings, now); });
}

void EngineerSystem::Update(Engine::Entity engineer, glm::vec3 position, AgentData& agent, EngineerData& data,
                            std::span<const Engine::Entity> buildings, float now)
{
    const Engine::EntityManager& entities = Entities();
    Engine::NavMeshAgent* navigation = agent.agent.Get();

    // 1. The claim holds while the building still names this engineer and still needs work; a building that
    //    is gone holds none.
    if (data.target != Engine::Entity::Null)
    {
        const EngineerTarget* target = entities.TryGet<EngineerTarget>(data.target);
        const HealthData* health = entities.TryGet<HealthData>(data.target);
        // A claimed building without HealthData keeps its claim here, although Choose would skip
        // it. Resetting the state too lets the engineer search in this same update.
        if (target == nullptr || target->worker != engineer ||
            (health != nullptr && health->health >= health->startHealth))
        {
            data.target = Engine::Entity::Null;
            data.state = EngineerState::searching;
        }
    }

    // 2. At work (or with nothing in the level to work on) the engineer stands; at work it faces the building.
    if (data.state != EngineerState::searching || buildings.empty())
    {
        if (navigation == nullptr)
        {
            return;
        }
        navigation->isStopped = true;
        if (data.state == EngineerState::building && data.target != Engine::Entity::Null)
        {
            navigation->updateRotation = false;
            glm::vec3 toward = PositionOf(entities, data.target) - position;
            // Without the height difference the engineer turns level and does not tilt.
            toward.y = 0.0f;
            // Standing right on the building's origin gives no direction: the engineer keeps its heading.
            if (glm::length(toward) > 0.0f)
            {
                navigation->transform().SetRotation(Engine::Math::LookRotation(toward));
            }
        }
        return;
    }

    // 3.
    if (navigation != nullptr)
    {
        // Restored before the wait check, so an engineer that has just left a building does not
        // wait for its next choice to get this back.
        navigation->updateRotation = true;
    }
    // After a choice at 10.0 s the next comes at 11.0 s at the earliest; until then the last
    // destination stands.
    if (now < static_cast<float>(agent.lastUpdate) + kChoiceSeconds)
    {
        return;
    }
    // Stamped before the outcome is known, so a search that finds nothing also waits before the
    // next.
    agent.lastUpdate = now;

    // 4.-5.
    const std::optional<glm::vec3> chosen = Choose(buildings, position, entities);
    if (navigation == nullptr)
    {
        return;
    }
    if (!chosen)
    {
        navigation->isStopped = true;
        return;
    }
    // Standing at work or an empty search may have left the agent stopped, so the stop is lifted
    // here.
    navigation->isStopped = false;
    navigation->SetDestination(*chosen);
}
