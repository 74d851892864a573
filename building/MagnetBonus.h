#pragma once

#include "building/BaseBonus.h"
#include "engine/content/Fields.h"

namespace UI
{

// The coin magnet button: its reward pulls every coin on the ground to the hero for `_bonusTimer` seconds of
// real time (the pull goes on through a pause). A magnet taken while one runs lasts `_bonusTimer` from the
// newer grant, so a second advertisement is never cut short by the first one's timer. The magnet is a
// level-wide switch: its end does not depend on the button, and a new level ends it.
class MagnetBonus final : public BaseBonus
{
public:
    OUTPOST_DERIVED_FIELDS(MagnetBonus, BaseBonus, OUTPOST_FIELD(_bonusTimer, Engine::Above(0)));

    void OnRvWatched() override;

    // Switches the magnet off now and drops its pending end.
    static void EndMagnet();

private:
    float _bonusTimer = 15.0f;
};

} // namespace UI
