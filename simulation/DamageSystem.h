#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine
{
class EntityCommandBuffer;
class EntityCommandBufferSystem;
} // namespace Engine

namespace SharedECS::Systems
{

// The one place where characters, the base and other holders of an animation controller and a health bar
// die once their health is at or below 0. The hero is offered a revive first and stays while the offer is
// up. The dead play their death, lose their bar and are destroyed with their children at the end of the
// frame; dead enemies drop their coins (which appear at the start of the next frame). After all deaths of a
// frame the level flow hears of a loss (the hero's death wins over the base's), then of the frame's kills, so
// a frame in which the hero and the last enemy die is a loss.
//
// Holders of DontDestroyOnZeroHealthTag are left to their own systems. Runs on the main thread, after every
// system that deals damage in the frame, and only while the hero is ready.
class DamageSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // What one frame found; rebuilt every update.
    struct Frame
    {
        Engine::Entity hero = Engine::Entity::Null;
        Engine::Entity base = Engine::Entity::Null;
        // The scene has a revive offer to make.
        bool reviveOffer = false;
        bool playerKilled = false;
        bool baseKilled = false;
        int enemiesKilled = 0;
    };

    static Frame BeginFrame();
    // The entities of the query at or below zero health, in query order.
    std::vector<Engine::Entity> FindDead();
    // Offers the hero a revive when one may be offered; true while the hero is kept for an offer.
    static bool KeepForRevive(const Frame& frame);
    void Kill(Engine::Entity entity, Frame& frame);
    void DestroyWithChildren(Engine::Entity entity);
    void DropCoins(Engine::Entity entity, glm::vec3 position, int amount);
    static void Report(const Frame& frame);

    Engine::EntityQuery* _query = nullptr;
    Engine::EntityCommandBufferSystem* _destroyBuffers = nullptr; // end of this frame's simulation
    Engine::EntityCommandBufferSystem* _coinBuffers = nullptr;    // start of the next frame
    // This update's buffers, asked for at the first death that needs one.
    Engine::EntityCommandBuffer* _destroyBuffer = nullptr;
    Engine::EntityCommandBuffer* _coinBuffer = nullptr;
};

} // namespace SharedECS::Systems
