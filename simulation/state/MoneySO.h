#pragma once

#include "simulation/state/ILoadable.h"
#include "simulation/state/IntSO.h"

// The in-level coins. Every write is mirrored into SaveFile::bottles (in memory only: the file is
// written at the save moments, not here).
class MoneySO : public IntSO, public ILoadable
{
public:
    // Stores the value, copies it into SaveFile::bottles, raises onValueChanged.
    void SetValue(int newValue) override;
    // Sets the value from SaveFile::bottles, through the setter.
    void Load() override;

    OUTPOST_DERIVED_FIELDS(MoneySO, IntSO);
};
