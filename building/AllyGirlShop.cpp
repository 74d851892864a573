/*
 * Places the ally on her first purchase or on resume, and writes her saved gun levels into the
 * entity world. PlaceAlly instantiates her template; her conversion then sets Ally and calls
 * Upgrade back through `instance`. Both are static and outlive the scene's objects, so waking and
 * destruction reset them. Upgrade records its changes in the end-of-simulation command buffer
 * instead of applying them at once.
 */
#include "building/AllyGirlShop.h"

#include "engine/content/Instantiate.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "simulation/Components.h"
#include "simulation/EntitySpawner.h"
#include "simulation/WeaponComponents.h"
#include "simulation/state/SaveFile.h"

#include <glm/gtc/quaternion.hpp>

void AllyGirlShop::Awake()
{
    // She registers herself when she converts.
    Ally = Engine::Entity::Null;
    // This has to be set before Start places her, because her conversion finds the shop through
    // it.
    instance = this;
}

void AllyGirlShop::Start()
{
    if (Engine::ConversionWorld* target = Engine::ConversionWorld::Default())
    {
        _ecbSystem = target->world().GetExistingSystem<Engine::EndSimulationEntityCommandBufferSystem>();
    }
    // A resumed attempt in which she was bought gets her back.
    if (SaveFile::instance().gameData.GetShopItemBuilt(type))
    {
        PlaceAlly();
    }
}

void AllyGirlShop::OnDestroy()
{
    Ally = Engine::Entity::Null;
    // If another shop has already put itself here, its registration must survive this one's
    // destruction.
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

void AllyGirlShop::OnUpgrade()
{
    SaveFile::MidGameSave& save = SaveFile::instance().gameData;
    // The first purchase only places her and marks the item built; that mark sends later purchases
    // to the cards and brings her back in Start.
    if (save.GetShopItemBuilt(type))
    {
        // Unlike the other shops the ally's cards follow the shop's own type.
        ShowUpgrades(type);
        return;
    }
    PlaceAlly();
    save.SetShopItemBuilt(type);
}

void AllyGirlShop::Upgrade()
{
    // 1.
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    // Leaving early loses nothing while she does not exist, since the levels stay in the save and
    // her conversion calls this again.
    if (Ally == Engine::Entity::Null || target == nullptr)
    {
        return;
    }
    Engine::World& world = target->world();
    // Start may not have run yet, or may have found no conversion world, so the system is looked
    // up again here.
    if (_ecbSystem == nullptr)
    {
        _ecbSystem = world.GetExistingSystem<Engine::EndSimulationEntityCommandBufferSystem>();
    }
    const AllyGirlWeaponSettingsSO* settings = _settings.Get();
    Engine::EntityManager& entities = world.Entities();
    const auto* rate = entities.TryGet<Characters::MachineGun::FireRateData>(Ally);
    const auto* gun = entities.TryGet<Characters::MachineGun::WeaponBullet>(Ally);
    if (settings == nullptr)
    {
        Engine::Log::Error(
            Engine::Format("AllyGirlShop on \"{0}\": no _settings; her cards do not reach her", {gameObject().name()}));
        return;
    }
    if (_ecbSystem == nullptr || rate == nullptr || gun == nullptr)
    {
        Engine::Log::Error(Engine::Format("AllyGirlShop on \"{0}\": the ally {1} has no gun (or there is no entity "
                                          "world); her cards do not reach her",
                                          {gameObject().name(), Engine::ToString(Ally)}));
        return;
    }
    // 2. Her gun: the shot time and the bullet template stay.
    SaveFile& save = SaveFile::instance();
    // One saved level drives two values: level 2 picks both GetAngle(2) and GetBulletAmount(2).
    const int spreadLevel = save.GetUpgrade(UpgradeType::allyGirlAngleAmount);
    Engine::EntityCommandBuffer& ecb = _ecbSystem->CreateCommandBuffer();
    // Set takes a whole component, so lastShootTime, and the bullet further down, are copied from
    // the current ones to keep them.
    ecb.Set(Ally, Characters::MachineGun::FireRateData{
                      rate->lastShootTime, settings->GetFireRate(save.GetUpgrade(UpgradeType::allyGirlFireRate))});
    ecb.Set(Ally, Characters::MachineGun::FireAngleData{settings->GetAngle(spreadLevel)});
    ecb.Set(Ally, Characters::MachineGun::WeaponBullet{gun->bullet, settings->GetBulletAmount(spreadLevel)});

    // 3. Her bullet template, hers alone, so no other gun's damage changes.
    EntitySpawner* spawner = EntitySpawner::instance.Get();
    const Engine::Entity bullet = spawner != nullptr ? spawner->GetConverted(settings->Bullet()) : Engine::Entity::Null;
    // Without a spawner or a converted template only the damage is skipped; the gun values above
    // are already recorded.
    if (bullet != Engine::Entity::Null)
    {
        ecb.Add(bullet,
                SharedECS::Components::DamageData{settings->GetDamage(save.GetUpgrade(UpgradeType::allyGirlDamage))});
    }
}

void AllyGirlShop::PlaceAlly()
{
    if (const Engine::Transform* spawnPoint = _spawnPoint.Get())
    {
        // glm's quaternion constructor takes w first, so this is the identity rotation; the spawn
        // point gives its position but not its rotation.
        Engine::Instantiate(_prefab, spawnPoint->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}
