/*
 * Copies the authored fields into the entity's BulletData and turns both effect templates into
 * entities that later systems can instantiate.
 */
#include "simulation/BulletDataAuthoring.h"

#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/ecs/EntityManager.h"
#include "simulation/Components.h"
#include "simulation/EntitySpawner.h"

namespace SharedECS::Components
{

void BulletDataAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                  Engine::GameObjectConversionSystem& conversionSystem)
{
    BulletData bullet;
    bullet.speed = _speed;
    bullet.pierceEffect = EntitySpawner::ConvertReferenced(_pierceEffect, conversionSystem);
    bullet.destroyEffect = EntitySpawner::ConvertReferenced(_destroyEffect, conversionSystem);
    // Marks the bullet as the hero's, so targets with IgnoreDamageFromPlayer take no damage from
    // it.
    bullet.fromEnemy = false;
    dstManager.Add(entity, bullet);

    // RadiusDamage takes the bullet out of the direct-hit filter, damage and hit-count queries.
    if (_bomb)
    {
        dstManager.Add(entity, RadiusDamage{_radius});
    }
}

} // namespace SharedECS::Components
