#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace UI
{

// The offer, made when the hero's health reaches zero, to bring the hero back at full health. The damage
// handling asks CanShow, opens it with Show and keeps the hero in place while `showing` holds.
//
// For now it is the part the damage handling needs: the rules for making the offer and the switch into the
// offer (game time stops, the joystick goes). Its fade, countdown bar and decline button, and the revive and
// decline answers with the rewarded advertisement behind them, arrive with the HUD and the ad placements. Main
// thread only.
class ReviveOverlay final : public Engine::Behaviour
{
public:
    // The game scene's overlay, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<ReviveOverlay> instance;

    OUTPOST_FIELDS(ReviveOverlay);

    // An offer may be made now: none is up, offering is allowed, the level is not decided yet and the hero is
    // ready. Without a level controller or a hero spawner in the scene no offer is made.
    bool CanShow() const;
    // Opens the offer: the joystick goes, the overlay counts as showing and game time stands still.
    void Show();
    // The offer is up.
    bool showing() const { return _showing; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _showing = false;
    // Offering is allowed; a new scene starts with it allowed.
    bool _shouldShow = true;
};

} // namespace UI
