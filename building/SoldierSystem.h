#pragma once

#include "engine/core/Event.h"
#include "engine/ecs/System.h"
#include "simulation/Components.h"

#include <optional>
#include <vector>

// Walks hired soldiers to the free posts of the base. It owns the posts: the base's conversion creates
// them, and they are released before every scene reload and when the system goes.
class SoldierSystem final : public Engine::System
{
public:
    // The posts, in authored order; empty (not created) until the base's conversion sets them and again
    // after DisposeArray. Setting them replaces any posts there were.
    std::optional<std::vector<SharedECS::Components::SoldierPointData>> soldierPoints;

    // Releases the posts; afterwards they count as not created. A second call does nothing.
    void DisposeArray() { soldierPoints.reset(); }

protected:
    // Takes the posts of every base converted into this world.
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Event<Engine::World&, std::vector<SharedECS::Components::SoldierPointData>&>::ListenerId _pointsListener =
        0;
};
