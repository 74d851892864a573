#include "simulation/state/DollarsSO.h"

#include "simulation/state/SaveFile.h"

void DollarsSO::SetValue(int newValue)
{
    // Not MoneySO::SetValue: that would overwrite the coins with the dollars.
    _value = newValue;
    SaveFile::instance().dollars = newValue;
    OnValueChanged();
}

void DollarsSO::Load()
{
    SetValue(SaveFile::instance().dollars);
}
