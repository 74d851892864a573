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
    bullet.pierceEffect = ConvertEffect(_pierceEffect, conversionSystem);
    bullet.destroyEffect = ConvertEffect(_destroyEffect, conversionSystem);
    bullet.fromEnemy = false;
    dstManager.Add(entity, bullet);

    if (_bomb)
    {
        dstManager.Add(entity, RadiusDamage{_radius});
    }
}

Engine::Entity BulletDataAuthoring::ConvertEffect(const Engine::TemplateRef& effect,
                                                  Engine::GameObjectConversionSystem& conversionSystem)
{
    if (!effect)
    {
        return Engine::Entity::Null;
    }
    if (EntitySpawner* spawner = EntitySpawner::instance.Get())
    {
        return spawner->GetConverted(effect);
    }
    return conversionSystem.GetPrimaryEntity(effect);
}

} // namespace SharedECS::Components
