/*
 * Carries the upgrade levels held in the save file into the running entities. A taken card or a
 * resumed attempt picks the areas to refresh; each area method looks up its settings at the saved
 * level and records the results in a command buffer, keeping the component fields that are live
 * state. Because values are looked up afresh instead of added to the old ones, an area can be
 * refreshed repeatedly without its upgrades stacking. The save must therefore hold the new level
 * before Upgrade is called. Hand weapons get their values through SetWeaponData, which also fills
 * their bullet template.
 */
#include "flow/UpgradeManager.h"

#include "building/AgroFenceData.h"
#include "building/AgroFenceModels.h"
#include "building/AgroFenceShop.h"
#include "building/AllyGirlShop.h"
#include "building/CarComponents.h"
#include "building/CarShop.h"
#include "building/ElectroShop.h"
#include "building/MineData.h"
#include "building/MineShop.h"
#include "building/TurretShop.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "flow/HeroLookup.h"
#include "flow/HeroSpawner.h"
#include "simulation/Components.h"
#include "simulation/ElectroComponents.h"
#include "simulation/EntityCommandBufferExt.h"
#include "simulation/EntitySpawner.h"
#include "simulation/WeaponComponents.h"
#include "simulation/WeaponModelChanger.h"
#include "simulation/state/SaveFile.h"

#include <algorithm>
#include <string>

namespace Managers
{

namespace
{

using namespace SharedECS::Components;

// Spread and bullets per volley are not upgraded: they are always read at the first level.
constexpr int kBaseLevel = 0;

// The bullet template of a gun, through the scene's spawner so its cache knows it; the null entity, logged,
// without a spawner.
Engine::Entity ConvertedBullet(const MachineGunSettingsSO& gun)
{
    EntitySpawner* spawner = EntitySpawner::instance.Get();
    if (spawner == nullptr)
    {
        Engine::Log::Error(Engine::Format("UpgradeManager: there is no EntitySpawner to convert the bullet of \"{0}\"; "
                                          "the weapon fires no bullets",
                                          {gun.name}));
        return Engine::Entity::Null;
    }
    return spawner->GetConverted(gun.Bullet());
}

// The bullet's values at the saved levels. Every gun of the kind shares the template, so the latest equip
// sets them for all of its bullets.
void RecordBulletValues(const MachineGunSettingsSO& gun, Engine::Entity bullet, Engine::EntityCommandBuffer& ecb)
{
    // Damage, hit amount and impulse each follow their own saved level, so a card for one leaves
    // the other two at the values they had.
    SaveFile& save = SaveFile::instance();
    ecb.Add(bullet, DamageData{gun.GetDamage(save.GetUpgrade(UpgradeType::damage))});
    ecb.Add(bullet, BulletHitAmount{gun.GetHitAmount(save.GetUpgrade(UpgradeType::hitAmount))});
    ecb.AddBuffer<BulletHits>(bullet);
    ecb.AddBuffer<AllBulletHits>(bullet);
    ecb.Add(bullet, BulletImpulse{gun.GetImpulse(save.GetUpgrade(UpgradeType::impulse))});
}

// The entity world the game converts into; nullptr outside a running game.
Engine::World* GameWorld()
{
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    // Callers have to test the result, since a missing conversion world is an expected case and is
    // not logged here.
    return target != nullptr ? &target->world() : nullptr;
}

int Level(UpgradeType type)
{
    return SaveFile::instance().GetUpgrade(type);
}

} // namespace

// ---- life ----

void UpgradeManager::Awake()
{
    instance = this;
    // A car placed while this manager lives takes the saved levels of its cards (the first level's values on a
    // fresh attempt, which it has already).
    _carListener = CarShop::OnCarConverted.Add([this] { UpgradeCar(); });
}

void UpgradeManager::OnDestroy()
{
    // The listener captures `this` while the event belongs to the CarShop class, so it must go
    // before the manager does; otherwise the next converted car would call into a destroyed
    // object.
    CarShop::OnCarConverted.Remove(_carListener);
    // If another manager has woken since and taken the slot, its registration is left alone.
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

void UpgradeManager::Start()
{
    FetchCommandBufferSystem();
}

bool UpgradeManager::FetchCommandBufferSystem()
{
    Engine::World* world = GameWorld();
    // The member is overwritten on every call, with nullptr too, so a failed fetch leaves no stale
    // system behind and the next CreateCommandBuffer tries again.
    _ecbSystem =
        world != nullptr ? world->GetExistingSystem<Engine::EndSimulationEntityCommandBufferSystem>() : nullptr;
    if (_ecbSystem == nullptr)
    {
        Engine::Log::Error(Engine::Format("UpgradeManager on \"{0}\": there is no entity world; upgrades do not reach "
                                          "the entities",
                                          {gameObject().name()}));
    }
    return _ecbSystem != nullptr;
}

Engine::EntityCommandBuffer* UpgradeManager::CreateCommandBuffer()
{
    // An upgrade before the manager's first frame (a shop that opened cards early) fetches the buffers here.
    if (_ecbSystem == nullptr && !FetchCommandBufferSystem())
    {
        // The failure has already been logged by the fetch, so callers can simply stop on nullptr.
        return nullptr;
    }
    // What is recorded here reaches the entities when the system plays the buffer back. Until then
    // a read of the same component still returns the old values.
    return &_ecbSystem->CreateCommandBuffer();
}

// ---- a card was taken ----

void UpgradeManager::Upgrade(UpgradeMode mode, UpgradeType type)
{
    // For most areas `type` is not needed, since every level of the area is read again from the
    // save; it matters to the mine refresh, the turret shop and the player's error message.
    switch (mode)
    {
    case UpgradeMode::player:
        SetPlayerData();
        // Both hands again, so the new weapon levels reach the weapon entities.
        if (WeaponModelChanger* hands = WeaponModelChanger::instance.Get())
        {
            hands->SetWeaponNoChange();
        }
        else
        {
            Engine::Log::Error(Engine::Format("UpgradeManager: there is no hero weapon holder; the {0} card does not "
                                              "reach the hand weapons",
                                              {Engine::EnumName(type)}));
        }
        break;
    case UpgradeMode::car:
        UpgradeCar();
        break;
    case UpgradeMode::mine:
        // Only the refresh card re-arms used mines. A radius or damage card passes false and
        // leaves their state alone.
        UpgradeMine(type == UpgradeType::mineRefresh);
        break;
    case UpgradeMode::electro:
        UpgradeElectoTurret();
        break;
    case UpgradeMode::agroFence:
        UpgradeAgroFence();
        break;
    case UpgradeMode::turret:
        // Only the turret shop opens these cards; without one (a level with no turrets) nothing follows.
        if (TurretShop* shop = TurretShop::instance.Get())
        {
            shop->Upgrade(type);
        }
        break;
    case UpgradeMode::allyGirl:
        if (AllyGirlShop* shop = AllyGirlShop::instance.Get())
        {
            shop->Upgrade();
        }
        break;
    // Nothing is applied for these two areas; a call with them ends here without a log.
    case UpgradeMode::engineer:
    case UpgradeMode::soldier:
        break;
    }
}

void UpgradeManager::Upgrade(CharacterWeaponType type, bool rightMin)
{
    WeaponModelChanger* hands = WeaponModelChanger::instance.Get();
    if (hands == nullptr)
    {
        Engine::Log::Error(Engine::Format("UpgradeManager: there is no hero weapon holder; the {0} is not equipped",
                                          {Engine::EnumName(type)}));
        return;
    }
    // The gun's fire values are not set here; SetWeaponData does that once it is given the weapon
    // entity.
    hands->SetWeapon(type, rightMin);
}

// ---- resuming an attempt ----

void UpgradeManager::RestoreUpgrades()
{
    // A fresh attempt has no saved progress to put back, so nothing is touched.
    if (!SaveFile::instance().gameData.WasSavedMidGame())
    {
        return;
    }
    // The hero spawner may call before this manager's first frame.
    FetchCommandBufferSystem();
    SetPlayerData();
    UpgradeCar();
    // False keeps resuming from acting as a refresh: the activation state of each mine is left as
    // it is.
    UpgradeMine(false);
    UpgradeAgroFence();
    UpgradeElectoTurret();
    if (TurretShop* shop = TurretShop::instance.Get())
    {
        // There is no single card type to pass when resuming, so the shop is asked to restore
        // instead of to upgrade.
        shop->Restore();
    }
    if (AllyGirlShop* shop = AllyGirlShop::instance.Get())
    {
        shop->Upgrade();
    }
}

// ---- the areas ----

void UpgradeManager::SetPlayerData()
{
    const HeroSpawner* spawner = HeroSpawner::instance.Get();
    // A missing spawner gives the null entity, which then fails the aim lookup below and ends in
    // the same log as a hero without AimData.
    const Engine::Entity hero = spawner != nullptr ? spawner->player() : Engine::Entity::Null;
    Engine::World* world = GameWorld();
    const AimData* current = world != nullptr ? world->Entities().TryGet<AimData>(hero) : nullptr;
    if (current == nullptr)
    {
        Engine::Log::Error(Engine::Format("UpgradeManager on \"{0}\": the hero {1} has no aim; its aim distances are "
                                          "not upgraded",
                                          {gameObject().name(), Engine::ToString(hero)}));
        return;
    }
    const HeroContainerSO::HeroContainer* selected = HeroLookup::Selected(_heroes.Get());
    const PlayerSettingsSO* settings = selected != nullptr ? selected->settings.Get() : nullptr;
    // A buffer is requested only once the settings are known. A null `ecb` therefore means either
    // no settings, which passes silently, or a failed fetch, which has been logged.
    Engine::EntityCommandBuffer* ecb = settings != nullptr ? CreateCommandBuffer() : nullptr;
    if (ecb == nullptr)
    {
        return;
    }
    AimData aim = *current; // the target and its direction stay as they are
    // One level drives both distances: at level 2 the aim distance and the long aim distance are
    // both read at 2.
    const int level = Level(UpgradeType::shootDistance);
    aim.aimDistance = settings->GetAimDistance(level);
    aim.longDistance = settings->GetLongAimDistance(level);
    ecb->Set(hero, aim);
}

void UpgradeManager::UpgradeCar()
{
    // Having no car yet is normal, for example when resuming an attempt before one was bought, so
    // it is not an error.
    if (CarShop::car == Engine::Entity::Null)
    {
        return;
    }
    Engine::World* world = GameWorld();
    // The present component is needed as a base, because Set writes the whole CarData and not just
    // the speed.
    const CarData* current = world != nullptr ? world->Entities().TryGet<CarData>(CarShop::car) : nullptr;
    const CarSettingsSO* settings = _carSettings.Get();
    if (current == nullptr || settings == nullptr)
    {
        // One message covers both causes. Missing settings are named first, even when the car
        // lacks its CarData as well.
        Engine::Log::Error(
            Engine::Format("UpgradeManager on \"{0}\": {1}; the car's cards do not reach it",
                           {gameObject().name(),
                            settings == nullptr ? std::string("there are no _carSettings")
                                                : "the car " + Engine::ToString(CarShop::car) + " has no CarData"}));
        return;
    }
    Engine::EntityCommandBuffer* ecb = CreateCommandBuffer();
    if (ecb == nullptr)
    {
        return;
    }
    // Its turning and the route point it drives to stay.
    CarData car = *current;
    // The speed is looked up by level, not scaled from the present one, so the conversion event
    // and a resume may both run this with the same result.
    car.speed = settings->GetSpeed(Level(UpgradeType::carSpeed));
    ecb->Set(CarShop::car, car);
    ecb->Set(CarShop::car, DamageData{settings->GetDamage(Level(UpgradeType::carDamage))});
    ecb->Set(CarShop::car, BulletImpulse{settings->GetImpulse(Level(UpgradeType::carImpulse))});
}

void UpgradeManager::UpgradeMine(bool respawn)
{
    // Returning early also avoids asking for a command buffer, and logging its absence, on a level
    // without mines.
    if (MineShop::Mines.empty())
    {
        return;
    }
    Engine::EntityCommandBuffer* ecb = CreateCommandBuffer();
    Engine::World* world = GameWorld();
    if (ecb == nullptr || world == nullptr)
    {
        return;
    }
    const MineSettingsSO* settings = _mineSettings.Get();
    Engine::EntityManager& entities = world->Entities();
    // The list may hold entities without MineData. Missing settings are worth an error only if at
    // least one entry would have used them.
    const bool realMines = std::any_of(MineShop::Mines.begin(), MineShop::Mines.end(),
                                       [&entities](Engine::Entity mine) { return entities.Has<MineData>(mine); });
    if (settings == nullptr && realMines)
    {
        Engine::Log::Error(Engine::Format("UpgradeManager on \"{0}\": no _mineSettings; the mines keep their values",
                                          {gameObject().name()}));
    }
    for (const Engine::Entity mine : MineShop::Mines)
    {
        const MineData* current = entities.TryGet<MineData>(mine);
        // Without settings or MineData the values are skipped, but the loop still goes on to
        // enable the entity.
        if (settings != nullptr && current != nullptr)
        {
            // Working on a copy preserves the fields not assigned below, including the two
            // activation flags when `respawn` is false.
            MineData data = *current;
            data.radius = settings->GetRadius(Level(UpgradeType::mineRadius));
            // The activation time takes no level: it is the same for every mine at any upgrade.
            data.activationTime = settings->GetActivationTime();
            if (respawn)
            {
                // Both flags are reset together: the mine counts as not yet activated and is
                // enabled again. For a used mine, a radius card would leave both as they were.
                data.mineActivated = false;
                data.enabled = true;
            }
            ecb->Set(mine, data);
            ecb->Set(mine, DamageData{settings->GetDamage(Level(UpgradeType::mineDamage))});
        }
        // Switched on with or without a refresh: a used mine stays inert but in place.
        EntityCommandBufferExt::SetEntityEnabled(*ecb, mine, true);
    }
}

void UpgradeManager::UpgradeAgroFence()
{
    // Until the fences are built there is nothing to refresh, and the missing settings below are
    // not reported either.
    if (Level(UpgradeType::agroFenceBuilt) == 0)
    {
        return;
    }
    const AgroFenceSettingsSO* settings = _agroFenceSettings.Get();
    Engine::World* world = GameWorld();
    // A non-null `ecb` implies that the settings and the world exist too, so the single test
    // further down covers all three before they are dereferenced.
    Engine::EntityCommandBuffer* ecb = settings != nullptr && world != nullptr ? CreateCommandBuffer() : nullptr;
    if (settings == nullptr && world != nullptr &&
        std::any_of(AgroFenceShop::Fences.begin(), AgroFenceShop::Fences.end(),
                    [world](Engine::Entity fence) { return world->Entities().Has<AgroFenceData>(fence); }))
    {
        Engine::Log::Error(Engine::Format("UpgradeManager on \"{0}\": no _agroFenceSettings; the agro fences keep "
                                          "their values",
                                          {gameObject().name()}));
    }
    if (ecb == nullptr)
    {
        return;
    }
    Engine::EntityManager& entities = world->Entities();
    for (const Engine::Entity fence : AgroFenceShop::Fences)
    {
        const HealthData* health = entities.TryGet<HealthData>(fence);
        const AgroFenceData* data = entities.TryGet<AgroFenceData>(fence);
        AgroFenceModels* models = entities.TryGet<AgroFenceModels>(fence);
        if (health == nullptr || data == nullptr || models == nullptr)
        {
            // A fence needs all three components; one that lacks any is passed over whole, so it
            // never gets a partial upgrade.
            continue;
        }
        // Present health is carried over and only the second value follows the level. If a fence
        // stands at 40 and the level gives 150, it becomes 40 and 150: the upgrade does not heal
        // it.
        ecb->Set(fence, HealthData{health->health, settings->GetHealth(Level(UpgradeType::agroFenceHealth))});
        // Whether the fence can damage right now is live state, so it is copied and only the
        // distance changes.
        ecb->Set(fence, AgroFenceData{data->CanDamage, settings->GetDistance(Level(UpgradeType::agroFenceDistance))});
        ecb->Set(fence, DamageData{settings->GetDamage(Level(UpgradeType::agroFenceDamage))});
        // This call acts at once on the component itself, whereas the values above wait for the
        // buffer's playback.
        models->OnUpgrade();
    }
}

void UpgradeManager::UpgradeElectoTurret()
{
    // The turret is optional, so without one neither the values nor the effect below are touched.
    if (ElectroShop::electroTurret == Engine::Entity::Null)
    {
        return;
    }
    const TurretSettingsSO* settings = _electroTurretSettings.Get();
    Engine::World* world = GameWorld();
    Engine::EntityCommandBuffer* ecb = settings != nullptr && world != nullptr ? CreateCommandBuffer() : nullptr;
    // The error is limited to an entity that carries TurretData, the only kind the missing
    // settings would have changed.
    if (settings == nullptr && world != nullptr && world->Entities().Has<TurretData>(ElectroShop::electroTurret))
    {
        Engine::Log::Error(Engine::Format("UpgradeManager on \"{0}\": no _electroTurretSettings; the electro turret "
                                          "keeps its values",
                                          {gameObject().name()}));
    }
    if (ecb != nullptr)
    {
        Engine::EntityManager& entities = world->Entities();
        if (const TurretData* turret = entities.TryGet<TurretData>(ElectroShop::electroTurret))
        {
            // Fire rate and distance are replaced in a copy, so the turret's other fields keep
            // their present values.
            TurretData data = *turret;
            data.fireRate = settings->GetFireRate(Level(UpgradeType::electroRate));
            data.distance = settings->GetDistance(Level(UpgradeType::electroDistance));
            ecb->Set(ElectroShop::electroTurret, data);
        }
        EntitySpawner* spawner = EntitySpawner::instance.Get();
        // Radius and action time belong to the charge, not the turret, so they are written to the
        // converted bullet template. Without a spawner this is the null entity, the lookup below
        // finds no charge data and the step is skipped.
        const Engine::Entity bullet =
            spawner != nullptr ? spawner->GetConverted(settings->bullet) : Engine::Entity::Null;
        if (const ElectroBulletData* charge = entities.TryGet<ElectroBulletData>(bullet))
        {
            ElectroBulletData data = *charge;
            data.radius = settings->GetRadius(Level(UpgradeType::electroRadius));
            data.actionTime = settings->GetTime(Level(UpgradeType::electroTime));
            ecb->Set(bullet, data);
        }
    }
    // The effect stands outside the buffer block, so it plays whenever a turret exists, even if no
    // values could be written.
    if (Engine::ParticleSystem* effect = ElectroShop::effect.Get())
    {
        effect->Play(true);
    }
}

// ---- hand weapons ----

void UpgradeManager::SetWeaponData(CharacterWeaponType type, Engine::Entity weaponEntity,
                                   Engine::EntityCommandBuffer& ecb)
{
    using namespace Characters::MachineGun;

    // 1.
    const MachineGunSettingsSO* gun = FindGun(type);
    if (gun == nullptr)
    {
        // A value without a name yields an empty string, so the log falls back to its number; a
        // type stored as 7 with no name would be shown as "7".
        const std::string_view kind = Engine::EnumName(type);
        Engine::Log::Error(Engine::Format("UpgradeManager on \"{0}\": _weapons has no gun settings for \"{1}\"; the "
                                          "weapon {2} gets no fire values",
                                          {gameObject().name(),
                                           kind.empty() ? std::to_string(static_cast<int>(type)) : std::string(kind),
                                           Engine::ToString(weaponEntity)}));
        return;
    }
    const float fireRateMod = HeroFireRateMod();

    // 2. The weapon: a fresh last shot, so it may fire at once.
    const int fireRateLevel = SaveFile::instance().GetUpgrade(UpgradeType::fireRate);
    // The saved level picks the gun's rate and the selected hero scales it: a rate of 0.5 with a
    // modifier of 0.8 gives 0.4. The 0.0 is the last shot time.
    ecb.Add(weaponEntity, FireRateData{0.0, gun->GetFireRate(fireRateLevel) * fireRateMod});
    ecb.Add(weaponEntity, FireAngleData{gun->GetAngle(kBaseLevel)});
    const Engine::Entity bullet = ConvertedBullet(*gun);
    // This is written even when the conversion failed, leaving the weapon with a null bullet.
    ecb.Add(weaponEntity, WeaponBullet{bullet, gun->GetBulletAmount(kBaseLevel)});

    // 3. The bullet template.
    if (bullet != Engine::Entity::Null)
    {
        // Recording on the null entity would have no target, so the template values are left out
        // when there is no bullet.
        RecordBulletValues(*gun, bullet, ecb);
    }
}

const MachineGunSettingsSO* UpgradeManager::FindGun(CharacterWeaponType type) const
{
    for (const WeaponSettings& entry : _weapons)
    {
        if (entry.type == type)
        {
            // The first entry of a kind wins, so a later duplicate is ignored. An entry whose
            // settings are empty returns nullptr, which the caller reports just like a missing
            // entry.
            return entry.settings.Get();
        }
    }
    return nullptr;
}

float UpgradeManager::HeroFireRateMod() const
{
    const HeroContainerSO::HeroContainer* hero = HeroLookup::Selected(_heroes.Get());
    const PlayerSettingsSO* settings = hero != nullptr ? hero->settings.Get() : nullptr;
    // With no selected hero or no settings the factor is neutral: multiplying by 1 keeps the gun's
    // own rate.
    return settings != nullptr ? settings->fireRateMod : 1.0f;
}

} // namespace Managers
