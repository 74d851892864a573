#pragma once

#include "engine/ecs/System.h"

namespace SharedECS::Systems
{

// Picks the hero's target by itself: the nearest enemy, taken within `aimDistance` and held up to
// `longDistance` while it stays the nearest. The hero aims at its target, or along its movement when it has
// none; the weapons fire while it has one (`MonoData.isAttacking`).
class PlayerAimSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _heroes = nullptr;
    Engine::EntityQuery* _enemies = nullptr;
};

} // namespace SharedECS::Systems
