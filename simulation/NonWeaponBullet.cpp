/*
 * Builds a bullet entity from the authored fields, giving it damage, a hit count, flight data and
 * empty hit buffers.
 */
#include "simulation/NonWeaponBullet.h"

#include "simulation/EntitySpawner.h"

#include "engine/ecs/EntityManager.h"
#include "simulation/BulletDataAuthoring.h"
#include "simulation/Components.h"

namespace SharedECS::Components
{

namespace
{

// These bullets stop at the first thing they hit.
constexpr int32_t kHitAmount = 1;

} // namespace

void NonWeaponBullet::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                              Engine::GameObjectConversionSystem& conversionSystem)
{
    dstManager.Add(entity, DamageData{_damage});
    dstManager.Add(entity, BulletHitAmount{kHitAmount});

    BulletData bullet;
    bullet.speed = _speed;
    // With a single hit allowed, there is no pierce to show an effect for.
    bullet.pierceEffect = Engine::Entity::Null;
    // BulletData holds an entity, so the referenced template is converted through the same
    // conversion system first.
    bullet.destroyEffect = EntitySpawner::ConvertReferenced(_destroyEffect, conversionSystem);
    bullet.fromEnemy = _fromEnemy;
    dstManager.Add(entity, bullet);

    dstManager.AddBuffer<BulletHits>(entity);
    dstManager.AddBuffer<AllBulletHits>(entity);

    // A radius of 0 adds no component, so such a bullet does not match queries that require
    // RadiusDamage.
    if (_radius > 0.0f)
    {
        dstManager.Add(entity, RadiusDamage{_radius});
    }
}

} // namespace SharedECS::Components
