#pragma once

// The shared vocabulary of the entity simulation: the value components and buffer elements that systems
// of every subsystem read and write. Fields are in their fixed order; the systems named beside a field
// give it its meaning over time. Components that hold Entity fields declare them (VisitEntities), so
// instantiating a template points them at the copies.

#include "engine/ecs/Entity.h"

#include <glm/vec3.hpp>

#include <cstdint>

// Where a coin is in its life.
enum class CollectibleState : int32_t
{
    notCollected = 0, // on the ground
    collected = 1,    // flying to the hero
    toShop = 2,       // flying into a shop zone
};

namespace SharedECS::Components
{

// Current and maximum health. Damage subtracts without clamping, so `health` may go below 0; at or below
// 0 the holder counts as dead, destroyed or not built.
struct HealthData
{
    int32_t health = 0;
    int32_t startHealth = 0;
};

// Strength of one hit dealt by the holder (a bullet, an enemy's attack, a mine, the car...).
struct DamageData
{
    int32_t damage = 0;
};

// What the holder aims at (null: nothing), the direction it aims and looks, the range within which a new
// target is taken and the range up to which a taken target is kept.
struct AimData
{
    Engine::Entity target = Engine::Entity::Null;
    glm::vec3 aimDirection{0.0f};
    float aimDistance = 0.0f;
    float longDistance = 0.0f;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(target);
    }
};

// Top speed, acceleration and the wanted direction of movement of a character.
struct MovementData
{
    float maxVelocity = 0.0f;
    float acceleration = 0.0f;
    glm::vec3 direction{0.0f};
};

// Per-frame movement rules of a character. `overrideVelocity` is the speed used instead of `maxVelocity`
// during a jump (-1 when none, rewritten every frame by the status rules); `disableVelClampTimer` counts
// the seconds since a knock-back suspended the velocity clamp.
struct StatusData
{
    bool stopMove = false;
    bool stopRotate = false;
    bool stopTimer = false;
    bool stopWhenAttacking = false;
    float overrideVelocity = 0.0f;
    bool disableVelClamp = false;
    float disableVelClampTimer = 0.0f;
};

// The per-frame mailbox between an entity and its scene object. Systems (possibly in jobs) only write
// these fields; the bridge, on the main thread, turns them into calls on the scene objects and resets
// what it consumed.
struct MonoData
{
    int32_t damageGiven = 0;
    float healthRestored = 0.0f;
    bool animAttackCalled = false;
    bool animAttackConsumed = false;
    glm::vec3 shootPointL{0.0f};
    glm::vec3 shootPointR{0.0f};
    bool shotFiredL = false;
    bool shotFiredR = false;
    bool isAttacking = false;
    bool jump = false;
    bool specialShoot = false;
};

// Either flag makes the holder immune to every damage: `ignore` during the nuke drop, `ignoreFromBonus`
// while the healing bonus heals.
struct IgnoreDamage
{
    bool ignore = false;
    bool ignoreFromBonus = false;
};

// Seconds the holder still lives; at or below 0 it is destroyed.
struct LifeTimeData
{
    float lifeTime = 0.0f;
};

// Makes a bullet hurt everything of the opposing side within this horizontal distance when it first
// touches something.
struct RadiusDamage
{
    float radius = 0.0f;
};

// A bullet: its launch speed, the effect templates spawned where it passes through a target and where it
// ends (null: none), and whether an enemy shot it.
struct BulletData
{
    float speed = 0.0f;
    Engine::Entity pierceEffect = Engine::Entity::Null;
    Engine::Entity destroyEffect = Engine::Entity::Null;
    bool fromEnemy = false;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(pierceEffect);
        visit(destroyEffect);
    }
};

// Further targets the bullet may hit; at 0 or less the bullet ends.
struct BulletHitAmount
{
    int32_t hitAmount = 0;
};

// Knock-back strength given to the bodies the holder hits; below 0.01 no knock-back.
struct BulletImpulse
{
    float impulse = 0.0f;
};

// A coin: the distance to the hero within which it starts flying to the hero, its flight speed, its state,
// and the point of the shop zone it flies into when paid.
struct CollectiblesData
{
    float takeDistance = 0.0f;
    float moveSpeed = 0.0f;
    CollectibleState state = CollectibleState::notCollected;
    glm::vec3 shopPos{0.0f};
};

// ---- buffer elements ----

// A target the bullet hit since its hits were last processed (cleared every frame).
struct BulletHits
{
    Engine::Entity hit = Engine::Entity::Null;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(hit);
    }
};

// Every target the bullet has ever hit; a target listed here is never hit again by the same bullet.
struct AllBulletHits
{
    Engine::Entity entity = Engine::Entity::Null;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(entity);
    }
};

// One soldier post at the base: its world position and whether a soldier holds it. Kept in the array the
// soldier system owns, not on an entity.
struct SoldierPointData
{
    glm::vec3 pos{0.0f};
    bool occupied = false;
};

} // namespace SharedECS::Components
