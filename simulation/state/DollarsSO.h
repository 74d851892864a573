#pragma once

#include "simulation/state/MoneySO.h"

// The meta currency, kept across levels. Every write is mirrored into SaveFile::dollars (in memory only),
// never into the coins.
class DollarsSO : public MoneySO
{
public:
    // Stores the value, copies it into SaveFile::dollars, raises onValueChanged.
    void SetValue(int newValue) override;
    // Sets the value from SaveFile::dollars, through the setter.
    void Load() override;

    OUTPOST_DERIVED_FIELDS(DollarsSO, MoneySO);
};
