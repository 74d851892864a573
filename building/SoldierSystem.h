#pragma once

#include "engine/core/Event.h"
#include "engine/ecs/System.h"
#include "simulation/Components.h"

#include <optional>
#include <vector>

namespace Engine
{
class EntityQuery;
struct LocalToWorld;
} // namespace Engine

struct AgentData;
struct SoldierData;

// Walks hired soldiers to the free posts of the base and holds them there, facing where they aim. It owns the
// posts: the base's conversion creates them, and they are released before every scene reload and when the
// system goes. Without posts it does nothing.
//
// Each frame, per soldier in query order: one without a post takes the first free one (and does nothing else
// that frame; a soldier at zero health takes none); one with a post stands and turns toward its aim when
// closer than kArrivalDistance to it, else walks back to it, re-planning at most once a second.
class SoldierSystem final : public Engine::System
{
public:
    // Strictly closer than this to its post, a soldier stands there and shoots.
    static constexpr float kArrivalDistance = 0.2f;
    // Seconds between two re-plans of a walking soldier.
    static constexpr double kReplanSeconds = 1.0;
    // The turn toward the aim at the post, per second of frame time.
    static constexpr float kTurnSpeed = 10.0f;

    // The posts, in authored order; empty (not created) until the base's conversion sets them and again
    // after DisposeArray. Setting them replaces any posts there were.
    std::optional<std::vector<SharedECS::Components::SoldierPointData>> soldierPoints;

    // Releases the posts; afterwards they count as not created. A second call does nothing.
    void DisposeArray() { soldierPoints.reset(); }

protected:
    // Takes the posts of every base converted into this world.
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Step 1: the first free post, unless the soldier is dead.
    void TakePost(Engine::Entity soldier, SoldierData& data);
    // Steps 2-5 for a soldier that holds a post.
    void KeepPost(const Engine::LocalToWorld& localToWorld, const SharedECS::Components::AimData& aim, AgentData& agent,
                  SoldierData& data, double now, float dt);

    Engine::EntityQuery* _soldiers = nullptr;
    Engine::Event<Engine::World&, std::vector<SharedECS::Components::SoldierPointData>&>::ListenerId _pointsListener =
        0;
};
