/*
 * Frees the post of a soldier whose health has run out by clearing the occupied flag in the list
 * that SoldierSystem holds.
 */
#include "building/SoldierDeathSystem.h"

#include "building/SoldierData.h"
#include "building/SoldierSystem.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/World.h"
#include "simulation/Components.h"

using namespace SharedECS::Components;

void SoldierDeathSystem::OnCreate()
{
    _soldiers = &GetQuery<SoldierData, const HealthData>();
    _soldierSystem = &GetWorld().GetOrCreateSystem<SoldierSystem>();
}

void SoldierDeathSystem::OnUpdate()
{
    // The list can be unset, and then there is no post to free.
    if (!_soldierSystem->soldierPoints)
    {
        return;
    }
    std::vector<SoldierPointData>& points = *_soldierSystem->soldierPoints;
    _soldiers->ForEach(
        [&](SoldierData& soldier, const HealthData& health)
        {
            if (health.health > 0 || soldier.pointIndex < 0)
            {
                return;
            }
            // An index beyond the list frees nothing but is still cleared below.
            if (static_cast<size_t>(soldier.pointIndex) < points.size())
            {
                points[static_cast<size_t>(soldier.pointIndex)].occupied = false;
            }
            // Makes the release happen once: a dead soldier still present next frame cannot free a
            // post that another has taken since.
            soldier.pointIndex = -1;
        });
}
