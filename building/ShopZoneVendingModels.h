#pragma once

#include "engine/ecs/Entity.h"

#include <cstdint>

// A shop zone's building and its four looks by health: the entities of the looks and of its solid body, the
// look shown (kDestroyed..kFull; kUnset until the first frame picks one, so that frame always shows the look
// the health asks for), and the shares of the maximum health at which the damaged look gives way to the
// normal one and the normal one to the full one.
struct ShopZoneVendingModels
{
    static constexpr int32_t kUnset = -1;
    static constexpr int32_t kDestroyed = 0;
    static constexpr int32_t kDamaged = 1;
    static constexpr int32_t kNormal = 2;
    static constexpr int32_t kFull = 3;

    Engine::Entity collider = Engine::Entity::Null;
    Engine::Entity destroyed = Engine::Entity::Null;
    Engine::Entity damaged = Engine::Entity::Null;
    Engine::Entity normal = Engine::Entity::Null;
    Engine::Entity full = Engine::Entity::Null;
    int32_t state = kUnset;
    float damagedPercent = 0.0f;
    float normalPercent = 0.0f;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(collider);
        visit(destroyed);
        visit(damaged);
        visit(normal);
        visit(full);
    }
};
