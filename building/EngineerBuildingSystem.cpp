/*
 * Reads the trigger contacts of each work site and turns them into building progress. The contacts
 * lie on the child entity, while health, claim and timer lie on its parent, so OnUpdate passes
 * both to Work. A claim has two sides, the building's worker and the engineer's target, and Work
 * keeps them in step as engineers enter, stay and leave.
 */
#include "building/EngineerBuildingSystem.h"

#include "building/EngineerWork.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/EngineerData.h"

using namespace SharedECS::Components;

void EngineerBuildingSystem::Work(Engine::Entity site, Engine::Entity building,
                                  const Engine::Buffer<Engine::StatefulTriggerEvent>& contacts,
                                  Engine::EntityManager& entities, float stepSeconds)
{
    // 1.-3.
    EngineerTarget* target = entities.TryGet<EngineerTarget>(building);
    if (target == nullptr)
    {
        return;
    }
    if (contacts.empty())
    {
        target->worker = Engine::Entity::Null;
        return;
    }
    HealthData* health = entities.TryGet<HealthData>(building);
    if (health == nullptr)
    {
        return;
    }
    // Contacts are not looked at once health is full, so the work below cannot raise it past
    // startHealth.
    if (health->health >= health->startHealth)
    {
        target->worker = Engine::Entity::Null;
        return;
    }

    // 4.
    for (const Engine::StatefulTriggerEvent& contact : contacts)
    {
        const Engine::Entity engineer = contact.GetOtherEntity(site);
        EngineerData* data = entities.TryGet<EngineerData>(engineer);
        if (data == nullptr)
        {
            continue;
        }
        // This also drops the exit of an engineer without the claim, so its leaving cannot release
        // the one at work. A worker that is no longer live does not block a successor.
        if (IsLiveWorker(entities, target->worker) && target->worker != engineer)
        {
            continue;
        }
        // Where two sites overlap, an engineer bound to the other building is left alone here, so
        // contacts at this site cannot overwrite that claim.
        if (data->target != Engine::Entity::Null && data->target != building)
        {
            continue;
        }
        switch (contact.State)
        {
        case Engine::EventState::Stay:
            // Staying claims too, so an engineer already inside when the site comes free takes
            // over without entering again.
            target->worker = engineer;
            target->timer += stepSeconds;
            // The comparison is strict: with timePerHp 1 and steps of 0.25, the fourth step
            // reaches 1.0 and adds nothing, the fifth reaches 1.25, adds a point and resets the
            // timer.
            if (target->timer > target->timePerHp)
            {
                // Any time past the point is dropped: each point takes the full time.
                target->timer = 0.0f;
                health->health += 1;
                // MonoData is optional; a building without it still gains the point.
                if (MonoData* mono = entities.TryGet<MonoData>(building))
                {
                    mono->healthRestored += 1.0f;
                }
                if (health->health >= health->startHealth)
                {
                    data->state = EngineerState::searching;
                    data->target = Engine::Entity::Null;
                    target->worker = Engine::Entity::Null;
                }
            }
            break;
        case Engine::EventState::Enter:
            target->worker = engineer;
            data->state = EngineerState::building;
            data->target = building;
            break;
        default:
            target->worker = Engine::Entity::Null;
            data->state = EngineerState::searching;
            data->target = Engine::Entity::Null;
            break;
        }
    }
}

void EngineerBuildingSystem::OnCreate()
{
    _sites = &GetQuery(Engine::QueryDesc()
                           .All<const Engine::Buffer<Engine::StatefulTriggerEvent>, const Engine::Parent,
                                const EngineerBuildingPartTag>());
}

void EngineerBuildingSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    const float step = Time().DeltaTime; // the fixed step, inside the fixed-step group
    _sites->ForEach([&](Engine::Entity site, const Engine::Buffer<Engine::StatefulTriggerEvent>& contacts,
                        const Engine::Parent& parent) { Work(site, parent.Value, contacts, entities, step); });
}
