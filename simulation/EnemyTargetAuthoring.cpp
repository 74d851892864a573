/*
 * Turns the authored settings of attack targets and enemies into entity components while a scene
 * object is converted. Each Convert adds at most one component to the entity it is handed. The two
 * that depend on a reference treat its absence differently: a target is still added, with a null
 * health entity, while an enemy without settings gets no damage component at all.
 */
#include "simulation/EnemyTargetAuthoring.h"

#include "engine/conversion/ConvertToEntity.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "simulation/Components.h"
#include "simulation/EnemyTargetComponents.h"

namespace Enemies
{

void TargetForEnemyAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                      Engine::GameObjectConversionSystem& conversionSystem)
{
    dstManager.Add(entity, TargetForEnemy{HealthEntity(conversionSystem)});
}

Engine::Entity TargetForEnemyAuthoring::HealthEntity(Engine::GameObjectConversionSystem& conversionSystem) const
{
    const Engine::GameObject* object = objectWithHealth.Get();
    if (object == nullptr)
    {
        Engine::Log::Error(Engine::Format("TargetForEnemyAuthoring on \"{0}\": no objectWithHealth; enemies attack "
                                          "it but their hits damage nothing",
                                          {gameObject().name()}));
        return Engine::Entity::Null;
    }
    // The converted hierarchy is asked first, which also covers the object itself being its own
    // health holder.
    if (const Engine::Entity inHierarchy = conversionSystem.GetPrimaryEntity(object);
        inHierarchy != Engine::Entity::Null)
    {
        return inHierarchy;
    }
    // Outside this hierarchy the object counts only when its own conversion has already run.
    if (const auto* ownConversion = object->GetComponent<Engine::ConvertToEntity>())
    {
        // A null entity here means that the other object's conversion has not produced one yet.
        // The lookup happens once and is not repeated, so an object converted later stays
        // unlinked; the order of conversion matters.
        if (ownConversion->entity() != Engine::Entity::Null)
        {
            return ownConversion->entity();
        }
    }
    Engine::Log::Error(Engine::Format("TargetForEnemyAuthoring on \"{0}\": objectWithHealth \"{1}\" is neither in "
                                      "the converted hierarchy nor converted before it; enemies attack it but their "
                                      "hits damage nothing",
                                      {gameObject().name(), object->name()}));
    return Engine::Entity::Null;
}

} // namespace Enemies

namespace Enemies::Components
{

void EnemyAttackByTimerInTriggerAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                                   Engine::GameObjectConversionSystem&)
{
    // The authored time is copied, so changing the field after conversion does not move the
    // entity's timer.
    dstManager.Add(entity, EnemyAttackByTimerInTrigger{lastAttackTime});
}

void OverrideBulletTargetAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                            Engine::GameObjectConversionSystem&)
{
    // With the default zero offset the aim point is the enemy's own position.
    dstManager.Add(entity, OverrideBulletTarget{_offset});
}

void EnemyWeaponDataAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                       Engine::GameObjectConversionSystem&)
{
    if (!_settings)
    {
        Engine::Log::Error(Engine::Format("EnemyWeaponDataAuthoring on \"{0}\": no _settings; the enemy gets no "
                                          "damage and its hits do nothing",
                                          {gameObject().name()}));
        return;
    }
    // The damage is read from the settings at conversion, once per converted enemy.
    dstManager.Add(entity, SharedECS::Components::DamageData{_settings->GetDamage()});
}

} // namespace Enemies::Components
