/*
 * Holds independent behaviours of one shape: the declared fields receive the authored values, and
 * Convert copies them into a component on the entity. Convert checks nothing, so a limit on a
 * value has to stand in the field declaration.
 */
#pragma once

// The conversion classes that add one value component, copied from their public authored fields.

#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/ecs/EntityManager.h"
#include "engine/scene/Behaviour.h"
#include "simulation/Components.h"
#include "simulation/state/ContentLimits.h"

namespace SharedECS::Components
{

class DamageDataAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    int damage = 0;

    OUTPOST_FIELDS(DamageDataAuthoring, OUTPOST_FIELD(damage, Engine::Between(0, ContentLimits::kMaxDamage)));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager, Engine::GameObjectConversionSystem&) override
    {
        dstManager.Add(entity, DamageData{damage});
    }
};

class LifeTimeDataAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    float lifeTime = 0.0f;

    // Declared without a range. RadiusDamageTriggerSystem treats a lifeTime of 0 or below as
    // spent, so a bullet left at the default 0 sets off no blast there.
    OUTPOST_FIELDS(LifeTimeDataAuthoring, OUTPOST_FIELD(lifeTime));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager, Engine::GameObjectConversionSystem&) override
    {
        dstManager.Add(entity, LifeTimeData{lifeTime});
    }
};

class IgnoreDamageAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    bool ignore = false;
    bool ignoreFromBonus = false;

    OUTPOST_FIELDS(IgnoreDamageAuthoring, OUTPOST_FIELD(ignore), OUTPOST_FIELD(ignoreFromBonus));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager, Engine::GameObjectConversionSystem&) override
    {
        // Both values are bool, so exchanging them would still compile; their order must follow
        // the members of IgnoreDamage.
        dstManager.Add(entity, IgnoreDamage{ignore, ignoreFromBonus});
    }
};

} // namespace SharedECS::Components
