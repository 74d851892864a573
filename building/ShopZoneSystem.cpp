#include "building/ShopZoneSystem.h"

#include "building/BasePlayerInTrigger.h"
#include "building/ShopZoneData.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "engine/physics/StatefulEvents.h"
#include "simulation/Components.h"
#include "simulation/LevelLink.h"

#include <vector>

namespace
{

using Contacts = Engine::Buffer<Engine::StatefulTriggerEvent>;

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* live = object.Get(); live != nullptr && live->activeSelf() != shown)
    {
        live->SetActive(shown);
    }
}

} // namespace

void ShopZoneSystem::OnCreate()
{
    // One flag for the whole game: a world made afresh (a new run of the game) starts with the zones running.
    stopUpdate = false;
    _zones = &GetQuery(Engine::QueryDesc().All<const Contacts, ShopZoneData>());
    _ecbSystem = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void ShopZoneSystem::OnUpdate()
{
    const float deltaTime = Time().DeltaTime;
    const Engine::Entity hero = SharedECS::LevelLink::Current().Hero();
    Engine::EntityCommandBuffer& ecb = _ecbSystem->CreateCommandBuffer();
    // Controllers may change the entity world as they serve the hero (a shop places what it sells), so the zones
    // are walked from a snapshot and each zone's components are read again after a call.
    for (const Engine::Entity zone : _zones->ToEntityArray())
    {
        UpdateZone(zone, hero, deltaTime, ecb);
    }
}

void ShopZoneSystem::UpdateZone(Engine::Entity zoneEntity, Engine::Entity hero, float deltaTime,
                                Engine::EntityCommandBuffer& ecb)
{
    Engine::EntityManager& entities = Entities();
    ShopZoneData* zone = entities.TryGet<ShopZoneData>(zoneEntity);
    const Contacts* contacts = entities.TryGet<Contacts>(zoneEntity);
    if (zone == nullptr || contacts == nullptr)
    {
        return;
    }
    const Engine::Ref<BasePlayerInTrigger> controller = zone->uiController;

    // 1. Nobody there: the wait starts over, and the zone goes on to its building check.
    if (contacts->empty())
    {
        zone->timer = 0.0f;
        if (BasePlayerInTrigger* live = controller.Get())
        {
            live->PlayerNotInTrigger(deltaTime);
        }
        zone = entities.TryGet<ShopZoneData>(zoneEntity);
        contacts = entities.TryGet<Contacts>(zoneEntity);
        if (zone == nullptr || contacts == nullptr)
        {
            return;
        }
    }

    // 2.-3.
    if (zone->health != Engine::Entity::Null && BuildingDestroyed(zone->health))
    {
        SetShown(zone->canvas, false);
        return;
    }
    SetShown(zone->canvas, true);

    // 4. The hero's contacts, in buffer order.
    const std::vector<Engine::StatefulTriggerEvent> heroContacts(contacts->begin(), contacts->end());
    for (const Engine::StatefulTriggerEvent& contact : heroContacts)
    {
        if (contact.GetOtherEntity(zoneEntity) != hero)
        {
            continue;
        }
        if (contact.State == Engine::EventState::Enter || contact.State == Engine::EventState::Exit)
        {
            zone->timer = 0.0f;
            continue;
        }
        if (contact.State != Engine::EventState::Stay)
        {
            continue;
        }
        BasePlayerInTrigger* live = controller.Get();
        if (live == nullptr)
        {
            return;
        }
        if (!live->ignoreSystemTimer())
        {
            // A held stick means the hero is on the move: the count waits, it does not start over.
            if (SharedECS::LevelLink::Current().JoystickPressed())
            {
                return;
            }
            zone->timer += deltaTime;
            if (zone->timer < zone->startWaitTime)
            {
                continue;
            }
        }
        // The controller gets a copy, so what it places in the world cannot move the component under it.
        ShopZoneData served = *zone;
        live->PlayerInTrigger(deltaTime, ecb, entities, served);
        if (ShopZoneData* after = entities.TryGet<ShopZoneData>(zoneEntity))
        {
            *after = served;
        }
        return;
    }
}

bool ShopZoneSystem::BuildingDestroyed(Engine::Entity building)
{
    auto* health = Entities().TryGet<SharedECS::Components::HealthData>(building);
    // A building whose entity is gone sells nothing either.
    if (health == nullptr)
    {
        return true;
    }
    if (health->health > 0)
    {
        return false;
    }
    // Damage takes health below 0; the building shows exactly 0 to the engineers who repair it.
    health->health = 0;
    return true;
}
