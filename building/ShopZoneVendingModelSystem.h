#pragma once

#include "engine/ecs/System.h"

#include <cstdint>

namespace Engine
{
class EntityCommandBufferSystem;
class EntityQuery;
} // namespace Engine

// Shows each shop-zone building's look by its health: destroyed (and without its solid body) at or below 0,
// damaged below the damaged share of the maximum, normal below the normal share, full from there on. Only a
// change of look is recorded, into the end-of-simulation buffer, so a new look shows from the next frame; a
// destroyed building's health is held at 0. Runs only while the remote value "Buildings" is on.
class ShopZoneVendingModelSystem final : public Engine::System
{
public:
    // The look `health` of `maxHealth` calls for, by the shares of the maximum.
    static int32_t LookFor(float health, float maxHealth, float damagedPercent, float normalPercent);
    // The run condition: the remote value "Buildings" is on.
    static bool BuildingsOn();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _buildings = nullptr;
    Engine::EntityCommandBufferSystem* _ecbSystem = nullptr;
};
