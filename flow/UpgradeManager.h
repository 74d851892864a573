#pragma once

#include "building/AgroFenceSettingsSO.h"
#include "building/CarSettingsSO.h"
#include "building/MineSettingsSO.h"
#include "building/TurretSettingsSO.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "simulation/state/GameEnums.h"
#include "simulation/state/HeroContainerSO.h"
#include "simulation/state/MachineGunSettingsSO.h"

#include <vector>

namespace Engine
{
class EntityCommandBuffer;
class EntityCommandBufferSystem;
} // namespace Engine

namespace Managers
{

// The one place that turns the saved upgrade counts of this attempt (SaveFile::GetUpgrade) into entity
// values: the hero's aim range and hand weapons, the car, the mines, the agro fences and the electro turret;
// the fence turrets and the ally take theirs through their shops. A card click applies the area it belongs to
// (Upgrade); a resumed attempt gets every area back once the hero is placed (RestoreUpgrades).
//
// Entity values are recorded into a new end-of-simulation command buffer per step, so they take effect at
// the end of the current frame's simulation; the agro-fence and electro effects play at once. Main thread
// only.
class UpgradeManager final : public Engine::Behaviour
{
public:
    // The gun settings of one hand weapon kind.
    struct WeaponSettings
    {
        CharacterWeaponType type = CharacterWeaponType::none;
        Engine::AssetRef<MachineGunSettingsSO> settings;

        OUTPOST_FIELDS(WeaponSettings, OUTPOST_FIELD(type), OUTPOST_FIELD(settings, Engine::NotNull()));
    };

    // The game scene's upgrade manager, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<UpgradeManager> instance;

    // The defences' settings are needed only in levels that sell them; a card of a defence the level lacks
    // finds no mines, fences or turret to change.
    OUTPOST_FIELDS(UpgradeManager, OUTPOST_FIELD(_weapons), OUTPOST_FIELD(_heroes), OUTPOST_FIELD(_carSettings),
                   OUTPOST_FIELD(_mineSettings), OUTPOST_FIELD(_agroFenceSettings),
                   OUTPOST_FIELD(_electroTurretSettings));

    // A card of `mode` raised the count of `type`: the area's entities take their new levels. The hero's aim
    // range and both hands; the car; the mines (a refresh card arms used mines again); the electro turret;
    // the agro fences; the fence turrets and the ally through their shops. Engineers and soldiers have none.
    void Upgrade(UpgradeMode mode, UpgradeType type);
    // A weapon card: the weaker hand (the right one when `rightMin`) is equipped with `type`, which stores it
    // in the attempt's save and gives it its fire values.
    void Upgrade(CharacterWeaponType type, bool rightMin);

    // Records, into `ecb`, the fire values of a hand weapon of kind `type` on `weaponEntity` at the saved upgrade
    // levels: its fire rate (times the selected hero's factor; the last shot starts over at 0), spread and
    // bullets per volley, and its bullet template; and on that template, shared by every gun of the kind, the
    // bullet's damage, hits, knock-back and empty hit lists. A kind without gun settings is logged and nothing
    // is recorded.
    void SetWeaponData(CharacterWeaponType type, Engine::Entity weaponEntity, Engine::EntityCommandBuffer& ecb);

    // Re-applies the saved upgrade levels of a resumed attempt once the hero is placed, area by area: the
    // hero's aim, the car, the mines (used ones stay used), the agro fences, the electro turret, the fence
    // turrets and the ally. Nothing for a fresh attempt. The hands re-equip themselves from the save.
    void RestoreUpgrades();

    // ---- the steps of each area ----
    // The hero's aim and hold distances at the level of shootDistance.
    void SetPlayerData();
    void UpgradeCar();
    // `respawn` arms used mines again; either way every mine is switched on.
    void UpgradeMine(bool respawn);
    void UpgradeAgroFence();
    void UpgradeElectoTurret();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The settings of the first entry of that kind; nullptr when there is none.
    const MachineGunSettingsSO* FindGun(CharacterWeaponType type) const;
    // The selected hero's factor on the seconds between volleys; 1 (logged by the lookup) without a hero.
    float HeroFireRateMod() const;
    // The entity world's end-of-simulation buffers, fetched again; false (logged) without an entity world.
    bool FetchCommandBufferSystem();
    // A new end-of-simulation buffer; nullptr (logged) without an entity world.
    Engine::EntityCommandBuffer* CreateCommandBuffer();

    std::vector<WeaponSettings> _weapons;
    Engine::AssetRef<HeroContainerSO> _heroes;
    Engine::AssetRef<CarSettingsSO> _carSettings;
    Engine::AssetRef<MineSettingsSO> _mineSettings;
    Engine::AssetRef<AgroFenceSettingsSO> _agroFenceSettings;
    Engine::AssetRef<TurretSettingsSO> _electroTurretSettings;
    // Systems live as long as their world, which outlives every scene.
    Engine::EntityCommandBufferSystem* _ecbSystem = nullptr;
    Engine::Event<>::ListenerId _carListener = 0;
};

} // namespace Managers
