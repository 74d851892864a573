/*
 * Updates the value and the save record before notifying, so listeners see both agree.
 */
#include "simulation/state/MoneySO.h"

#include "simulation/state/SaveFile.h"

void MoneySO::SetValue(int newValue)
{
    _value = newValue;
    SaveFile::instance().bottles = newValue;
    OnValueChanged();
}

void MoneySO::Load()
{
    SetValue(SaveFile::instance().bottles);
}
