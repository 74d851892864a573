#pragma once

#include "engine/ecs/Entity.h"

#include <cstdint>

// Where an engineer is in its work.
enum class EngineerState : int32_t
{
    searching = 0, // looking for work, walking or standing
    building = 1,  // inside a building's work site, working
};

// An engineer: its state and the building it works on (null while searching). Engineers walk by their own
// rules, so the enemies' chase leaves entities with this component alone.
struct EngineerData
{
    EngineerState state = EngineerState::searching;
    Engine::Entity target = Engine::Entity::Null;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(target);
    }
};
