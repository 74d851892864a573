/*
 * Stores an integer before raising its events, so listeners that read it back see the new value.
 */
#include "simulation/state/IntSO.h"

#include "engine/core/MathUtil.h"

void IntSO::SetValue(int newValue)
{
    _value = newValue;
    OnValueChanged();
}

void IntSO::AddValueAnimation(int amount, float time)
{
    _value = Engine::Math::SaturatingAdd(_value, amount);
    // Sends the requested amount, even where saturation made the actual change smaller.
    onValueChangedAnimation.Invoke(amount, time);
}

void IntSO::OnValueChanged()
{
    if (onValueChanged.HasListeners())
    {
        onValueChanged.Invoke();
    }
}
