#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "simulation/state/ContentLimits.h"

#include <cstdint>

namespace SharedECS::Components
{

// Makes a bullet that no hero weapon fires (turrets, soldiers, enemies' shots) of its template: fixed
// damage, one hit, no knock-back, and an effect where it ends. With `_radius` > 0 it blows up at its first
// contact and hurts everything of the opposing side within that radius.
class NonWeaponBullet final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(NonWeaponBullet, OUTPOST_FIELD(_fromEnemy),
                   OUTPOST_FIELD(_speed, Engine::AtLeast(0), Engine::AtMost(ContentLimits::kMaxProjectileSpeed)),
                   OUTPOST_FIELD(_damage, Engine::AtLeast(0), Engine::AtMost(ContentLimits::kMaxDamage)),
                   OUTPOST_FIELD(_radius, Engine::AtLeast(0)), OUTPOST_FIELD(_destroyEffect));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    bool _fromEnemy = false;
    float _speed = 0.0f;
    int32_t _damage = 0;
    float _radius = 0.0f;
    Engine::TemplateRef _destroyEffect;
};

} // namespace SharedECS::Components
