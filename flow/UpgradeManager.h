#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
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
}

namespace Managers
{

// The one place that turns the saved upgrade counts into entity values. So far it gives the hero's hand
// weapons their fire values (SetWeaponData) and keeps the restore call the hero spawner makes; the other
// upgrades arrive with the upgrade cards.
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

    OUTPOST_FIELDS(UpgradeManager, OUTPOST_FIELD(_weapons), OUTPOST_FIELD(_heroes));

    // Records, into `ecb`, the fire values of a hand weapon of kind `type` on `weaponEntity` at the saved upgrade
    // levels: its fire rate (times the selected hero's factor; the last shot starts over at 0), spread and
    // bullets per volley, and its bullet template; and on that template, shared by every gun of the kind, the
    // bullet's damage, hits, knock-back and empty hit lists. A kind without gun settings is logged and nothing
    // is recorded.
    void SetWeaponData(CharacterWeaponType type, Engine::Entity weaponEntity, Engine::EntityCommandBuffer& ecb);

    // Re-applies the saved upgrade levels of a resumed attempt once the hero is placed. Nothing to apply yet.
    void RestoreUpgrades() {}

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override
    {
        if (instance.Get() == this)
        {
            instance = nullptr;
        }
    }

private:
    // The settings of the first entry of that kind; nullptr when there is none.
    const MachineGunSettingsSO* FindGun(CharacterWeaponType type) const;
    // The selected hero's factor on the seconds between volleys; 1 (logged by the lookup) without a hero.
    float HeroFireRateMod() const;

    std::vector<WeaponSettings> _weapons;
    Engine::AssetRef<HeroContainerSO> _heroes;
};

} // namespace Managers
