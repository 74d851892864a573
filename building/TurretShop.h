#pragma once

#include "building/BaseShopController.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "simulation/state/GameEnums.h"

#include <vector>

// The fence turrets' shop: every purchase opens the turret cards. It wakes before ordinary scene objects, so
// the turrets' conversions find it. The turret list and what the cards do to it come with the fence turrets.
class TurretShop final : public BaseShopController
{
public:
    static constexpr int kExecutionOrder = -100;

    // The scene's turret shop, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<TurretShop> instance;

    OUTPOST_DERIVED_FIELDS(TurretShop, BaseShopController, OUTPOST_FIELD(_turrets));

    int ExecutionOrder() const override { return kExecutionOrder; }
    void OnUpgrade() override;
    // A turret card raised its saved count: the turrets follow.
    void Upgrade(UpgradeType type);
    // An attempt resumed from a mid-level save: the turrets take their saved state again.
    void Restore();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The level's fence turrets in build order.
    std::vector<Engine::Ref<Engine::GameObject>> _turrets;
};
