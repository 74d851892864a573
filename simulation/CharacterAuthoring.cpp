/*
 * Conversion first adds the components both kinds of character share, then lets the concrete type
 * of the settings asset choose between the enemy's extras and the hero's tag. Both paths end at
 * the health bar in the object's hierarchy, which starts from the same number as the entity's
 * health. Without settings none of this happens.
 */
#include "simulation/CharacterAuthoring.h"

#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/GameObject.h"
#include "simulation/BaseHealthBarController.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EntitySpawner.h"
#include "simulation/Tags.h"
#include "simulation/state/EnemySettingsSO.h"

namespace SharedECS::Components
{

namespace
{

// Conversion always uses the values of the character before any upgrade.
constexpr int kBaseLevel = 0;

} // namespace

void CharacterAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                 Engine::GameObjectConversionSystem& conversionSystem)
{
    // Checked before the first Add, so a failed conversion leaves no half-made character behind.
    if (!_settings)
    {
        Engine::Log::Error(Engine::Format("CharacterAuthoring on \"{0}\": no settings asset; the object is not made "
                                          "a character",
                                          {gameObject().name()}));
        return;
    }
    const CharacterSettingsSO& settings = *_settings;
    const int health = settings.GetHealth(kBaseLevel);

    dstManager.Add(entity, StatusData{});
    dstManager.Add(entity, MonoData{});
    dstManager.Add(entity, SharedECS::Tags::FreezeVerticalRotation{});
    // Current and maximum health start equal: settings that give 100 make {100, 100}.
    dstManager.Add(entity, HealthData{health, health});
    // There is no target at first; the shorter range takes one and the long range keeps it.
    dstManager.Add(entity, AimData{Engine::Entity::Null, glm::vec3(0.0f), settings.GetAimDistance(kBaseLevel),
                                   settings.GetLongAimDistance(kBaseLevel)});
    dstManager.Add(entity, MovementData{settings.maxVelocity, settings.acceleration, glm::vec3(0.0f)});

    // The asset's runtime type decides, so settings of any other class make the object a hero.
    if (const auto* enemy = dynamic_cast<const EnemySettingsSO*>(&settings))
    {
        AddEnemyComponents(entity, dstManager, conversionSystem, *enemy);
    }
    else
    {
        dstManager.Add(entity, SharedECS::Tags::PlayerData{});
    }

    InitializeHealthBar(health);
}

void CharacterAuthoring::AddEnemyComponents(Engine::Entity entity, Engine::EntityManager& dstManager,
                                            Engine::GameObjectConversionSystem& conversionSystem,
                                            const EnemySettingsSO& enemy) const
{
    using namespace Enemies::Components;

    // No jump clip: the enemy never jumps.
    if (const EnemySettingsSO::JumpData& jump = enemy.jumpData; jump.jumpClip)
    {
        dstManager.Add(entity, EnemyJumpData{jump.jumpDistance, jump.jumpSpeed, jump.jumpClip->length, 0.0f});
    }

    // No special-shot clip: no special shot.
    if (const EnemySettingsSO::ShootByAnimationData& shoot = enemy.shootByAnimationData; shoot.clip)
    {
        EnemySpecialShootData special;
        special.distance = shoot.distance;
        special.clipTime = shoot.clip->length;
        special.shootTime = shoot.animTime;
        // The bullet is itself a template, so the component gets the result of its conversion, not
        // the settings' own reference.
        special.bullet = EntitySpawner::ConvertReferenced(shoot.bullet, conversionSystem);
        dstManager.Add(entity, special);
    }

    // Added even when the amount is 0: DamageSystem counts a death as a kill by this component and
    // reads from it how many coins to drop.
    dstManager.Add(entity, Enemies::EnemyData{enemy.collectibleAmount});
    // Enemies press together by the hundred: the physics keeps them apart as a crowd, not by contacts.
    dstManager.Add(entity, Engine::PhysicsCrowd{});
}

void CharacterAuthoring::InitializeHealthBar(int health) const
{
    // Inactive objects count: a template is converted under an inactive holder, so nothing of it is
    // active while it converts.
    if (auto* bar = gameObject().GetComponentInChildren<BaseHealthBarController>(true))
    {
        // A character without a bar is valid and passes silently.
        bar->Initialize(static_cast<float>(health));
    }
}

} // namespace SharedECS::Components
