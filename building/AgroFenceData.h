#pragma once

#include "engine/ecs/Entity.h"

#include <cstdint>

// An agro fence: whether it works now (bought and repaired to its threshold) and its zone length, the
// position in its model's collider list.
struct AgroFenceData
{
    bool CanDamage = false;
    int32_t Distance = 0;
};

// A trigger of an agro fence: the world time of its last damage tick.
struct AgroFenceTrigger
{
    double LastDamageTime = 0.0;
};

// An enemy a trigger's tick gathered, and whether its damage has been dealt.
struct AgroFenceHitData
{
    Engine::Entity hit = Engine::Entity::Null;
    bool processed = false;

    bool operator==(const AgroFenceHitData&) const = default;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(hit);
    }
};
