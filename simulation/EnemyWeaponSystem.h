#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

namespace Engine
{
class EntityManager;
}

namespace SharedECS::Systems
{

// The enemies' melee attacks: an enemy touching something it attacks stops and hits it. It also hosts the
// one routine through which every loss of health in the game goes.
class EnemyWeaponSystem : public Engine::System
{
public:
    // Lowers the target's health by `damage` (no clamp: it may go below 0) and adds the damage to its
    // mailbox for the health bar, unless either of its IgnoreDamage flags is set. A target without health
    // still has its mailbox raised; a target that no longer exists is left alone.
    //
    // Systems run one after another on the main thread, so many hits on one target in a frame simply add up.
    static void GiveDamage(int damage, Engine::Entity damageTarget, Engine::EntityManager& entities);
};

} // namespace SharedECS::Systems
