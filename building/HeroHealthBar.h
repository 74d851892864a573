#pragma once

#include "engine/async/CancellationToken.h"

// The hero's health bar as the heal bonus reaches it. The bars are built above the bonuses; the heal reward
// reaches the hero's bar only through this.
class IHeroHealthBar
{
public:
    // A heal bonus starts: the bar plays its healing effect and offers no healing until it is full.
    virtual void SetHealBonus() = 0;
    // The health the bar shows as missing: its maximum minus what it shows.
    virtual float GetRemainingHealth() const = 0;
    virtual Engine::CancellationToken DestroyCancellationToken() const = 0;

protected:
    ~IHeroHealthBar() = default;
};
