#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"
#include "simulation/Components.h"

#include <span>

namespace Engine
{
class EntityManager;
class EntityQuery;
struct LocalToWorld;
} // namespace Engine

// Points every soldier standing at its post at the nearest enemy within its range; a soldier on its way (or
// with no enemy alive) aims at nothing and does not fire, keeping its last aim direction. The shooting itself
// is the shared weapons' work.
class SoldierAimSystem final : public Engine::System
{
public:
    // The target search soldiers and the ally share. The nearest of `enemies` (3D distance; on a tie the one
    // later in the list) becomes the target when within `aim.aimDistance`, and the aim direction points at it
    // on the ground plane (the unit vector with its height then dropped, not renormalised); farther, there is
    // no target and the direction is kept. With no enemies there is no target. An enemy standing exactly on
    // the shooter is taken but gives no direction: the previous one is kept. `isAttacking` tells whether
    // there is a target. Enemies without a world matrix are not considered.
    static void FindTarget(std::span<const Engine::Entity> enemies, SharedECS::Components::AimData& aim,
                           SharedECS::Components::MonoData& mono, const Engine::LocalToWorld& shooter,
                           const Engine::EntityManager& entities);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _soldiers = nullptr;
    Engine::EntityQuery* _enemies = nullptr;
};
