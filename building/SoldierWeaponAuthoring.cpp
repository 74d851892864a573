/*
 * Turns a character's entity into its own gun and fills the gun and its bullet template from the
 * settings' first level. The gun's components come first and need only the settings. The bullet
 * comes from the spawner, and when none can be had, the error is logged and the bullet's
 * components are skipped.
 */
#include "building/SoldierWeaponAuthoring.h"

#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/scene/GameObject.h"
#include "simulation/Components.h"
#include "simulation/EntitySpawner.h"
#include "simulation/WeaponComponents.h"

using namespace SharedECS::Components;
using namespace Characters::MachineGun;

namespace
{

// Soldiers have no upgrades; the ally's cards rewrite her values later.
constexpr int kFirstLevel = 0;

} // namespace

void SoldierWeaponAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                     Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    const MachineGunSettingsSO* settings = _settings.Get();
    if (settings == nullptr)
    {
        return; // refused at load; a template built in code without settings gets no gun
    }
    dstManager.Add(entity, Characters::CharacterWeapon{true, CharacterWeaponType::ak, entity});
    dstManager.Add(entity, FireRateData{0.0, settings->GetFireRate(kFirstLevel)});
    dstManager.Add(entity, FireAngleData{settings->GetAngle(kFirstLevel)});

    EntitySpawner* spawner = EntitySpawner::instance.Get();
    const Engine::Entity bullet = spawner != nullptr ? spawner->GetConverted(settings->Bullet()) : Engine::Entity::Null;
    // Added even when the bullet is null, so the gun has the same set of components either way.
    dstManager.Add(entity, WeaponBullet{bullet, settings->GetBulletAmount(kFirstLevel)});
    if (bullet == Engine::Entity::Null)
    {
        Engine::Log::Error(
            Engine::Format("SoldierWeaponAuthoring on \"{0}\": {1}; the gun fires no bullets",
                           {gameObject().name(), spawner == nullptr ? std::string("there is no EntitySpawner")
                                                                    : "the bullet template does not convert"}));
        return;
    }
    // From here on the components go on the converted bullet template, not on the gun. Characters
    // that use the same template share them, so a later change to its damage reaches them all.
    dstManager.Add(bullet, DamageData{settings->GetDamage(kFirstLevel)});
    dstManager.Add(bullet, BulletHitAmount{settings->GetHitAmount(kFirstLevel)});
    dstManager.AddBuffer<BulletHits>(bullet);
    dstManager.AddBuffer<AllBulletHits>(bullet);
    dstManager.Add(bullet, BulletImpulse{settings->GetImpulse(kFirstLevel)});
}
