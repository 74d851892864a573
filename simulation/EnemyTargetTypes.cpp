/*
 * Makes the conversion classes of enemy targets and attacks known to a registry by name. It only
 * fills the registry it is given and keeps no state.
 */
#include "simulation/EnemyTargetTypes.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "simulation/EnemyTargetAuthoring.h"

void RegisterEnemyTargetTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<Enemies::TargetForEnemyAuthoring>("TargetForEnemyAuthoring");
    registry.Register<Enemies::JumpIgnoreAuthoring>("JumpIgnoreAuthoring");
    // The registered name leaves out the namespace, as it does for the others.
    registry.Register<Enemies::Components::EnemyAttackByTimerInTriggerAuthoring>(
        "EnemyAttackByTimerInTriggerAuthoring");
    registry.Register<Enemies::Components::OverrideBulletTargetAuthoring>("OverrideBulletTargetAuthoring");
    registry.Register<Enemies::Components::EnemyWeaponDataAuthoring>("EnemyWeaponDataAuthoring");
}
