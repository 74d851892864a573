#pragma once

#include "building/BaseShopController.h"
#include "engine/ecs/Entity.h"

#include <vector>

// The agro fences' shop: the first purchase of the attempt raises the saved agroFenceBuilt count to 1 (the
// fences react to it); every later purchase opens the agro-fence cards.
class AgroFenceShop final : public BaseShopController
{
public:
    // The agro fences of the scene; each fence's conversion adds itself. Cleared when the shop wakes and when
    // it is destroyed.
    static inline std::vector<Engine::Entity> Fences;

    OUTPOST_DERIVED_FIELDS(AgroFenceShop, BaseShopController);

    void OnUpgrade() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
