#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

namespace Engine
{
class EntityCommandBuffer;
class EntityCommandBufferSystem;
} // namespace Engine

// Turns the hero's contacts with the zones on the ground (shop zones and bonus zones) into calls on their
// controllers. Each frame, for each zone: with no contact at all the zone's controller hears that nobody is
// there and the stand-still wait starts over; a zone whose building is destroyed hides its display and does
// nothing more; otherwise the hero's contacts are walked: entering or leaving restarts the wait, and standing
// counts towards it (a held joystick pauses the count) until the controller is called to serve the hero.
//
// It runs on the main thread because it calls scene objects. Its gates (the hero is ready and there is one,
// the zones are not stopped) are given where the game registers it.
class ShopZoneSystem final : public Engine::System
{
public:
    // While set, no zone is updated: no waiting, paying, offer filling or draining. The nuke drop sets it for
    // the seconds of its strike and clears it. It belongs to the whole game, not to one scene, so a scene
    // reload during a strike leaves it as it is; a new entity world starts with it clear.
    static inline bool stopUpdate = false;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void UpdateZone(Engine::Entity zone, Engine::Entity hero, float deltaTime, Engine::EntityCommandBuffer& ecb);
    // Step 2: a zone with a destroyed building is hidden and sells nothing. True when that is the case.
    bool BuildingDestroyed(Engine::Entity building);

    Engine::EntityQuery* _zones = nullptr;
    Engine::EntityCommandBufferSystem* _ecbSystem = nullptr; // start of the next frame
};
