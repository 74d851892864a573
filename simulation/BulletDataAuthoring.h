#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "simulation/state/ContentLimits.h"

namespace SharedECS::Components
{

// Makes a hero-weapon bullet of its template: its speed and the effects spawned where it pierces a target
// and where it ends; with `_bomb` it blows up at its first contact and hurts every enemy within `_radius`.
// Damage, hit amount and knock-back come later, from the weapon's upgrade levels.
class BulletDataAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(BulletDataAuthoring, OUTPOST_FIELD(_bomb), OUTPOST_FIELD(_radius, Engine::AtLeast(0)),
                   OUTPOST_FIELD(_speed, Engine::AtLeast(0), Engine::AtMost(ContentLimits::kMaxProjectileSpeed)),
                   OUTPOST_FIELD(_pierceEffect), OUTPOST_FIELD(_destroyEffect));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    bool _bomb = false;
    float _radius = 0.0f;
    float _speed = 0.0f;
    Engine::TemplateRef _pierceEffect;
    Engine::TemplateRef _destroyEffect;
};

} // namespace SharedECS::Components
