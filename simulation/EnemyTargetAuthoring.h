#pragma once

// The conversion classes of what enemies attack and how they attack it: the things enemies attack (and
// the entity that takes their damage), the ones they never jump at, enemies that hit by timer, the point
// the hero's bullets aim at on an enemy, and an enemy's damage per hit from its settings.

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "simulation/EnemyComponents.h"
#include "simulation/TagAuthoring.h"
#include "simulation/state/EnemySettingsSO.h"

#include <glm/vec3.hpp>

namespace Enemies
{

// Put on the collider of something enemies attack (a fence, a building). `objectWithHealth` is the object
// whose entity takes the damage: this object itself or another one, in this hierarchy or converted
// before it by a ConvertToEntity of its own.
class TargetForEnemyAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    Engine::Ref<Engine::GameObject> objectWithHealth;

    OUTPOST_FIELDS(TargetForEnemyAuthoring, OUTPOST_FIELD(objectWithHealth));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    // The entity of `objectWithHealth`; the null entity, with a logged error, when it has none.
    Engine::Entity HealthEntity(Engine::GameObjectConversionSystem& conversionSystem) const;
};

// Enemies attack the holder on contact but never jump at it.
class JumpIgnoreAuthoring final : public SharedECS::TagAuthoring<JumpIgnore>
{
public:
    OUTPOST_FIELDS(JumpIgnoreAuthoring);
};

} // namespace Enemies

namespace Enemies::Components
{

// The enemy hits by a one-second timer while it touches a target; `lastAttackTime` starts the rhythm.
class EnemyAttackByTimerInTriggerAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    double lastAttackTime = 0.0;

    OUTPOST_FIELDS(EnemyAttackByTimerInTriggerAuthoring, OUTPOST_FIELD(lastAttackTime));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem&) override;
};

// The hero's bullets aim at the enemy's position plus `_offset`.
class OverrideBulletTargetAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(OverrideBulletTargetAuthoring, OUTPOST_FIELD(_offset));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem&) override;

private:
    glm::vec3 _offset{0.0f};
};

// The damage of the enemy's contact, jump and landing hits, from its settings.
class EnemyWeaponDataAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(EnemyWeaponDataAuthoring, OUTPOST_FIELD(_settings, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem&) override;

private:
    Engine::AssetRef<EnemySettingsSO> _settings;
};

} // namespace Enemies::Components
