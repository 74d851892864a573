#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"

// An asset holding one integer that changes in play, with change notifications. The value is run-time
// state only: it starts at 0 when the asset loads and is never read from the asset file.
class IntSO : public Engine::Asset
{
public:
    // Raised after every write of the value.
    Engine::Event<> onValueChanged;
    // Raised by AddValueAnimation with the amount and the time it was given.
    Engine::Event<int, float> onValueChangedAnimation;

    virtual int value() const { return _value; }
    // Stores the value, then raises onValueChanged.
    virtual void SetValue(int newValue);

    // Adds `amount` without the setter (no mirroring, no onValueChanged), then raises
    // onValueChangedAnimation with both arguments.
    void AddValueAnimation(int amount, float time);

    OUTPOST_FIELDS(IntSO);

protected:
    // Raises onValueChanged, for derived setters.
    void OnValueChanged();

    int _value = 0;
};
