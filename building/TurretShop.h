#pragma once

#include "building/BaseShopController.h"
#include "building/FenceTurretSettingsSO.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectReference.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "simulation/state/GameEnums.h"

#include <vector>

// The fence turrets' shop: every purchase opens the turret cards. It wakes before ordinary scene objects, so
// the turrets' conversions find it, with one empty place per listed turret that each turret fills when it
// registers. The cards build the turrets in list order, upgrade them in the same order, and raise the range
// and rate of all of them.
class TurretShop final : public BaseShopController
{
public:
    static constexpr int kExecutionOrder = -100;

    // The scene's turret shop, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<TurretShop> instance;

    OUTPOST_DERIVED_FIELDS(TurretShop, BaseShopController, OUTPOST_FIELD(_settings), OUTPOST_FIELD(_turrets));

    int ExecutionOrder() const override { return kExecutionOrder; }
    void OnUpgrade() override;
    // A turret's conversion: its entity takes the place of its object in the list. An object that is not
    // listed is logged and left out.
    void AddToList(const Engine::GameObject* turret, Engine::Entity entity);
    // A turret card raised its saved count: turretBuilt builds the next turret, turretUpgrade upgrades the next
    // one, the range and rate cards set every turret. Takes effect at once.
    void Upgrade(UpgradeType type);
    // An attempt resumed from a mid-level save: the built turrets take their saved model, range and rate.
    // Turrets past the built count keep the level-0 range and rate until the next range or rate card.
    void Restore();

    // The converted turrets in list order; the null entity where a turret has not registered.
    const std::vector<Engine::Entity>& turretList() const { return _turretList; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The data of the turret at `index`; nullptr, logged, for an index past the list or a place no turret
    // filled (a card or a save that names more turrets than the level has).
    struct FenceTurretData* TurretAt(int index, const char* operation);

    // Needed once the level has turrets; a shop without turrets may go without.
    Engine::AssetRef<FenceTurretSettingsSO> _settings;
    // The level's fence turrets in build order.
    std::vector<Engine::Ref<Engine::GameObject>> _turrets;
    std::vector<Engine::Entity> _turretList;
};
