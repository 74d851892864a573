#pragma once

#include "building/HiringShop.h"
#include "simulation/state/SaveFile.h"

// Hires an engineer on every purchase; the engineers repair the damaged buildings.
class EngineeringShop final : public HiringShop
{
public:
    OUTPOST_DERIVED_FIELDS(EngineeringShop, HiringShop);

protected:
    int& HiredCount() const override { return SaveFile::instance().gameData.engineerAmount; }
    const char* HiredEvent() const override { return "EngineerHired"; }
};
