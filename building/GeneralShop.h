#pragma once

#include "building/BaseShopController.h"

// The hero's upgrades: every purchase opens the hero cards.
class GeneralShop final : public BaseShopController
{
public:
    OUTPOST_DERIVED_FIELDS(GeneralShop, BaseShopController);

    void OnUpgrade() override;
};
