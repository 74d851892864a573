#pragma once

namespace Engine
{
class ComponentTypeRegistry;
}

// Registers the conversion classes of enemy targets and enemy attacks with the content loader:
// TargetForEnemyAuthoring, JumpIgnoreAuthoring, EnemyAttackByTimerInTriggerAuthoring,
// OverrideBulletTargetAuthoring and EnemyWeaponDataAuthoring. Call once per registry.
void RegisterEnemyTargetTypes(Engine::ComponentTypeRegistry& registry);
