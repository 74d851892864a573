#pragma once

#include "engine/ecs/Entity.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class BasePlayerInTrigger;

// A zone on the ground that the hero stands in (a shop zone or a bonus zone), as its entity carries it. The
// zone's trigger body reports the hero; the zone system turns that into calls on `uiController`.
struct ShopZoneData
{
    // The zone's building: while its health is at or below 0 the zone is hidden and sells nothing. The
    // null entity for a zone without one (bonus zones among them).
    Engine::Entity health = Engine::Entity::Null;
    // The zone's price display; shown while the zone works.
    Engine::Ref<Engine::GameObject> canvas;
    // The zone's controller.
    Engine::Ref<BasePlayerInTrigger> uiController;
    // Seconds the hero must stand still in the zone before the controller is called.
    float startWaitTime = 0.0f;
    // Seconds the hero has stood still in the zone so far.
    float timer = 0.0f;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(health);
    }
};
