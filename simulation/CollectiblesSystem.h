#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

namespace Engine
{
class EntityCommandBufferSystem;
} // namespace Engine

namespace SharedECS::Systems
{

// Coins. A coin on the ground that comes within its take distance of the hero (any coin while the coin
// magnet is on) stops being a physics body and flies to the hero; one that arrives is destroyed and paid. A
// coin paid into a shop zone flies there and simply vanishes. The coins that arrive in one update are paid
// together, so the in-level coins, the save record and the coin display change at most once per frame.
//
// The body switch and the destructions take effect at the start of the next frame. Nothing moves and nothing
// is paid while the hero is not ready or the level is decided.
class CollectiblesSystem final : public Engine::System
{
public:
    // While set, every coin on the ground is picked up wherever it lies. The coin magnet bonus sets it when
    // granted and clears it when its time runs out; coins already flying keep flying.
    bool IsBonusMagnet = false;

    // Distance to its destination within which a flying coin has arrived.
    static constexpr float kArriveDistance = 0.3f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // Where flying coins head for: the ready hero's world position, raised to its middle. False, logged
    // once per hero, when the hero has no world position.
    bool FindHeroPoint(glm::vec3& heroPoint);
    // Pays the coins that arrived into the in-level coins.
    static void Pay(int arrived);

    Engine::EntityQuery* _query = nullptr;
    Engine::EntityCommandBufferSystem* _buffers = nullptr; // start of the next frame
    Engine::Entity _heroWithoutPosition = Engine::Entity::Null;
};

} // namespace SharedECS::Systems
