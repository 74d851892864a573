#pragma once

#include "engine/core/EnumNames.h"
#include "engine/ecs/Entity.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine
{

// How a contact between two bodies stands compared with the previous step. The values are the ones game
// data stores: 0 is never produced by the physics world.
enum class EventState : uint8_t
{
    Undefined = 0,
    Enter = 1, // touching now, not at the previous step
    Stay = 2,  // touching now and at the previous step
    Exit = 3,  // touching at the previous step, not now (or the other body is gone)
};

template <>
struct EnumNames<EventState>
{
    static constexpr std::array<std::string_view, 4> kNames{"Undefined", "Enter", "Stay", "Exit"};
};

// An overlap between a trigger and another body, as seen by the body whose list holds it: `bodyA` is
// that body, `bodyB` the other one. In an entity's Buffer<StatefulTriggerEvent> the entity fields name
// the same two bodies as entities (`entityA` the owner of the buffer); the physics world itself leaves
// them null.
struct StatefulTriggerEvent
{
    uint64_t bodyA = 0;
    uint64_t bodyB = 0;
    EventState State = EventState::Undefined;
    Entity entityA = Entity::Null;
    Entity entityB = Entity::Null;

    uint64_t Other(uint64_t self) const { return self == bodyA ? bodyB : bodyA; }
    Entity GetOtherEntity(Entity self) const { return self == entityA ? entityB : entityA; }

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(entityA);
        visit(entityB);
    }
};

// A touching contact between two colliding bodies, as seen by `bodyA`. `normal` is the unit contact
// normal pointing from `bodyA` towards `bodyB`; `point` is the deepest contact point in world space.
// An Exit keeps the normal and point of the last step the two touched. The entity fields are as for
// trigger events.
struct StatefulCollisionEvent
{
    uint64_t bodyA = 0;
    uint64_t bodyB = 0;
    EventState State = EventState::Undefined;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
    Entity entityA = Entity::Null;
    Entity entityB = Entity::Null;

    uint64_t Other(uint64_t self) const { return self == bodyA ? bodyB : bodyA; }
    Entity GetOtherEntity(Entity self) const { return self == entityA ? entityB : entityA; }

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(entityA);
        visit(entityB);
    }
};

} // namespace Engine
