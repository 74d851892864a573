#include "flow/UpgradeManager.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/scene/GameObject.h"
#include "flow/HeroLookup.h"
#include "simulation/Components.h"
#include "simulation/EntitySpawner.h"
#include "simulation/WeaponComponents.h"
#include "simulation/state/SaveFile.h"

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
    SaveFile& save = SaveFile::instance();
    ecb.Add(bullet, DamageData{gun.GetDamage(save.GetUpgrade(UpgradeType::damage))});
    ecb.Add(bullet, BulletHitAmount{gun.GetHitAmount(save.GetUpgrade(UpgradeType::hitAmount))});
    ecb.AddBuffer<BulletHits>(bullet);
    ecb.AddBuffer<AllBulletHits>(bullet);
    ecb.Add(bullet, BulletImpulse{gun.GetImpulse(save.GetUpgrade(UpgradeType::impulse))});
}

} // namespace

void UpgradeManager::SetWeaponData(CharacterWeaponType type, Engine::Entity weaponEntity,
                                   Engine::EntityCommandBuffer& ecb)
{
    using namespace Characters::MachineGun;

    // 1.
    const MachineGunSettingsSO* gun = FindGun(type);
    if (gun == nullptr)
    {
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
    ecb.Add(weaponEntity, FireRateData{0.0, gun->GetFireRate(fireRateLevel) * fireRateMod});
    ecb.Add(weaponEntity, FireAngleData{gun->GetAngle(kBaseLevel)});
    const Engine::Entity bullet = ConvertedBullet(*gun);
    ecb.Add(weaponEntity, WeaponBullet{bullet, gun->GetBulletAmount(kBaseLevel)});

    // 3. The bullet template.
    if (bullet != Engine::Entity::Null)
    {
        RecordBulletValues(*gun, bullet, ecb);
    }
}

const MachineGunSettingsSO* UpgradeManager::FindGun(CharacterWeaponType type) const
{
    for (const WeaponSettings& entry : _weapons)
    {
        if (entry.type == type)
        {
            return entry.settings.Get();
        }
    }
    return nullptr;
}

float UpgradeManager::HeroFireRateMod() const
{
    const HeroContainerSO::HeroContainer* hero = HeroLookup::Selected(_heroes.Get());
    const PlayerSettingsSO* settings = hero != nullptr ? hero->settings.Get() : nullptr;
    return settings != nullptr ? settings->fireRateMod : 1.0f;
}

} // namespace Managers
