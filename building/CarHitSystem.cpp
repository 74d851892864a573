/*
 * Fills each car's hit buffer from its collision events, for CarDamageSystem to empty by marking.
 * The two share only the `processed` flag: this side adds hits unmarked and removes marked ones.
 */
#include "building/CarHitSystem.h"

#include "building/CarComponents.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/EntityQuery.h"
#include "simulation/EnemyComponents.h"

#include <algorithm>

void CarHitSystem::CollectHits(Engine::Entity car, const Engine::Buffer<Engine::StatefulCollisionEvent>& events,
                               Engine::Buffer<CarHitData>& hits, const Engine::EntityManager& entities)
{
    // 1. Only what was dealt goes.
    std::erase_if(hits, [](const CarHitData& hit) { return hit.processed; });
    // 2.
    for (const Engine::StatefulCollisionEvent& contact : events)
    {
        if (contact.State != Engine::EventState::Enter)
        {
            continue;
        }
        const Engine::Entity other = contact.GetOtherEntity(car);
        if (!entities.Has<Enemies::EnemyData>(other))
        {
            continue;
        }
        // An enemy still waiting for its damage from an earlier step is not added twice, even if
        // it left and touched again in between.
        const bool listed =
            std::any_of(hits.begin(), hits.end(), [other](const CarHitData& hit) { return hit.hit == other; });
        if (!listed)
        {
            hits.push_back(CarHitData{other, false});
        }
    }
}

void CarHitSystem::OnCreate()
{
    // CarData only narrows the query to cars; the loop below does not take it.
    _cars = &GetQuery(
        Engine::QueryDesc()
            .All<const Engine::Buffer<Engine::StatefulCollisionEvent>, const CarData, Engine::Buffer<CarHitData>>());
}

void CarHitSystem::OnUpdate()
{
    const Engine::EntityManager& entities = Entities();
    _cars->ForEach([&](Engine::Entity car, const Engine::Buffer<Engine::StatefulCollisionEvent>& events,
                       Engine::Buffer<CarHitData>& hits) { CollectHits(car, events, hits, entities); });
}
