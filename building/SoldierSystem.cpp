/*
 * Gives soldiers their posts and steers them there. The post list arrives through the
 * OnSoldierPoints event, and until it does each update returns early. A negative pointIndex marks
 * a soldier without a post and sends it to TakePost; the others go to KeepPost. The occupied flag
 * in the list keeps two soldiers off one post, so it is set together with the index.
 */
#include "building/SoldierSystem.h"

#include "building/AgentData.h"
#include "building/SoldierData.h"
#include "building/TurnToward.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "engine/scene/Transform.h"
#include "simulation/PlayerBaseAuthoring.h"

#include <glm/geometric.hpp>

#include <utility>

using namespace SharedECS::Components;

void SoldierSystem::OnCreate()
{
    _soldiers = &GetQuery<const Engine::LocalToWorld, const AimData, AgentData, SoldierData>();
    _pointsListener = Controllers::PlayerBaseAuthoring::OnSoldierPoints.Add(
        [this](Engine::World& world, std::vector<SoldierPointData>& points)
        {
            // The listener moves the list out of the event, so it first checks that the list
            // belongs to its own world.
            if (&world == &GetWorld())
            {
                soldierPoints = std::move(points);
            }
        });
}

void SoldierSystem::OnDestroy()
{
    // The listener captures this system, so it must not outlive it.
    Controllers::PlayerBaseAuthoring::OnSoldierPoints.Remove(_pointsListener);
    DisposeArray();
}

void SoldierSystem::OnUpdate()
{
    if (!soldierPoints)
    {
        return;
    }
    const double now = Time().ElapsedTime;
    const float dt = Time().DeltaTime;
    _soldiers->ForEach(
        [&](Engine::Entity soldier, const Engine::LocalToWorld& localToWorld, const AimData& aim, AgentData& agent,
            SoldierData& data)
        {
            if (data.pointIndex < 0)
            {
                TakePost(soldier, data);
                return;
            }
            KeepPost(localToWorld, aim, agent, data, now, dt);
        });
}

// Scans from the front: with posts 0 and 1 occupied and 2 free, the soldier gets 2. If all are
// occupied, pointIndex stays negative and the next update tries again. A soldier without
// HealthData counts as alive.
void SoldierSystem::TakePost(Engine::Entity soldier, SoldierData& data)
{
    // A soldier that died this frame is removed by the damage handling; it must not hold a post meanwhile.
    const HealthData* health = Entities().TryGet<HealthData>(soldier);
    if (health != nullptr && health->health <= 0)
    {
        return;
    }
    std::vector<SoldierPointData>& points = *soldierPoints;
    for (size_t i = 0; i < points.size(); ++i)
    {
        if (!points[i].occupied)
        {
            points[i].occupied = true;
            data.pointIndex = static_cast<int32_t>(i);
            return;
        }
    }
}

void SoldierSystem::KeepPost(const Engine::LocalToWorld& localToWorld, const AimData& aim, AgentData& agent,
                             SoldierData& data, double now, float dt)
{
    std::vector<SoldierPointData>& points = *soldierPoints;
    // Posts replaced by a shorter list (a base converted again) no longer hold this one: it looks anew.
    if (static_cast<size_t>(data.pointIndex) >= points.size())
    {
        data.pointIndex = -1;
        data.state = SoldierState::moving;
        return;
    }
    const glm::vec3 post = points[static_cast<size_t>(data.pointIndex)].pos;
    Engine::NavMeshAgent* navigation = agent.agent.Get();
    if (glm::distance(localToWorld.Position(), post) < kArrivalDistance)
    {
        data.state = SoldierState::shooting;
        if (navigation != nullptr)
        {
            // The agent's own steering rotation would compete with the turn below, so it is off
            // while standing and on again when walking.
            navigation->updateRotation = false;
            Engine::Transform& body = navigation->transform();
            // A frame of 0.02 s gives a blend factor of 0.2; from 0.1 s on, the turn completes in
            // one frame.
            body.SetRotation(TurnToward(body.rotation(), aim.aimDirection, kTurnSpeed * dt));
        }
    }
    else
    {
        data.state = SoldierState::moving;
        if (navigation != nullptr)
        {
            navigation->updateRotation = true;
        }
    }
    // A plan made at 5.0 s is renewed in the first frame after 6.0 s.
    if (data.state == SoldierState::moving && now > agent.lastUpdate + kReplanSeconds)
    {
        if (navigation != nullptr)
        {
            navigation->SetDestination(post);
        }
        agent.lastUpdate = now;
    }
}
