#include "simulation/EnemyWeaponSystem.h"

#include "engine/ecs/EntityManager.h"
#include "simulation/Components.h"

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

void EnemyWeaponSystem::GiveDamage(int damage, Engine::Entity damageTarget, Engine::EntityManager& entities)
{
    if (!entities.Exists(damageTarget))
        return;
    if (const IgnoreDamage* ignore = entities.TryGet<IgnoreDamage>(damageTarget))
    {
        if (ignore->ignore || ignore->ignoreFromBonus)
            return;
    }
    if (HealthData* health = entities.TryGet<HealthData>(damageTarget))
        health->health -= damage;
    if (MonoData* mono = entities.TryGet<MonoData>(damageTarget))
        mono->damageGiven += damage;
}

} // namespace SharedECS::Systems
