#pragma once

// Enemy-side components that decide how an enemy hits what it attacks: by a fixed timer instead of its
// attack animation, with a bullet instead of a blow (the shooter's data), and where the hero's bullets aim
// at it. The markers of the things enemies attack (TargetForEnemy, JumpIgnore) and the jump data live in
// simulation/EnemyComponents.h.

#include "engine/ecs/Entity.h"

#include <glm/vec3.hpp>

namespace Enemies::Components
{

// The enemy hits what it touches once per second of game time instead of at its animation's attack
// moment. `lastAttackTime` is the fixed clock's time of the last tick (authored start value); the clock
// ticks on whether or not anything is touched.
struct EnemyAttackByTimerInTrigger
{
    double lastAttackTime = 0.0;
};

// The hero's bullets aim at the enemy's position plus `offset`, keeping the height difference, so a tall
// or flying enemy is hit where its body is.
struct OverrideBulletTarget
{
    glm::vec3 offset{0.0f};
};

// An enemy that attacks from a distance: the ranges in which it starts and keeps shooting (the range
// against a saved fence; 0 or less turns it off), the converted bullet template and the launch angle in
// degrees (0: a flat shot). With ShootInTriggerTag it shoots `bullet` at what it touches instead.
struct ShooterEnemyData
{
    float fenceShootRadius = 0.0f;
    float targetingRadius = 0.0f;
    float shootRadius = 0.0f;
    Engine::Entity bullet = Engine::Entity::Null;
    float shootAngle = 0.0f;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(bullet);
    }
};

} // namespace Enemies::Components
