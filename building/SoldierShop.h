#pragma once

#include "building/HiringShop.h"
#include "simulation/state/SaveFile.h"

// Hires a soldier on every purchase; the soldiers walk to the base's free posts.
class SoldierShop final : public HiringShop
{
public:
    OUTPOST_DERIVED_FIELDS(SoldierShop, HiringShop);

protected:
    int& HiredCount() const override { return SaveFile::instance().gameData.soldierAmount; }
    const char* HiredEvent() const override { return "SoldierHired"; }
};
