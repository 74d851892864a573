#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine
{
class EntityManager;
}

namespace UI
{

// The offer, made when the hero's health reaches zero, to bring the hero back at full health for a rewarded
// advertisement. The damage handling asks CanShow, opens it with Show and keeps the hero in place while
// `showing` holds; once the offer has closed and `showing` has cleared, a hero still at zero dies.
//
// Showing stops the game (time scale 0) and the joystick, fades the overlay in, runs the countdown bar down
// over `_timer` seconds and grows the decline button in after `_noThanksDelay` seconds, all on real time. An
// empty bar decides nothing: the overlay waits for a button. Revive asks for the advertisement; its reward
// heals the hero and closes. Close (the decline button, and the end of a revive) gives the game back; no
// offer is made again until 5 s after a revive, and never after a decline.
//
// The overlay's object stays active (it registers itself when it wakes); its group is authored transparent
// and taking no pointers. Revive and Close are bound to its buttons (ReviveOverlayButton). Main thread only.
class ReviveOverlay final : public Engine::Behaviour
{
public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kNoThanksGrowSeconds = 0.4f;
    // Real seconds after a revive before another offer may be made.
    static constexpr float kReofferSeconds = 5.0f;
    // Real seconds between a close and `showing` clearing, so the hero is healed before the damage handling
    // looks again.
    static constexpr float kShowingClearSeconds = 0.1f;

    // The game scene's overlay, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<ReviveOverlay> instance;

    OUTPOST_FIELDS(ReviveOverlay, OUTPOST_FIELD(_timer, Engine::Above(0.0)),
                   OUTPOST_FIELD(_noThanksDelay, Engine::AtLeast(0.0)), OUTPOST_FIELD(_bar), OUTPOST_FIELD(_noThanks),
                   OUTPOST_FIELD(_canvasGroup));

    // An offer may be made now: none is up, offering is allowed, the level is not decided yet and the hero is
    // ready. Without a level controller or a hero spawner in the scene no offer is made.
    bool CanShow() const;
    // Opens the offer: the joystick goes, the overlay fades in and counts as showing, game time stands still,
    // the bar runs down and the decline button grows in later.
    void Show();
    // Asks for the rewarded advertisement "Revive"; when it is granted the hero is healed to full health, the
    // offer closes and "Revive" is logged. An advertisement that is not granted leaves the offer up.
    void Revive();
    // Gives the game back: the joystick comes on, the overlay fades out, time runs again; no further offer
    // is allowed (until 5 s after a revive), and `showing` clears 0.1 s later.
    void Close();

    // The offer is up (and for 0.1 s after it closed).
    bool showing() const { return _showing; }
    // The decline button has grown in fully (always, for an overlay without one).
    bool declineShown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TakeEntityManager();
    // The reward of Revive.
    void OnReviveGranted();
    // Restores the hero's health: the bar first (it clamps to its maximum), then the entity.
    void HealHero();
    void FadeGroup(float alpha, bool takesInputAfter);
    void SetGroupTakesInput(bool takesInput);

    float _timer = 4.0f;
    float _noThanksDelay = 3.0f;
    Engine::Ref<Engine::Image> _bar;
    Engine::Ref<Engine::Button> _noThanks;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;

    bool _showing = false;
    // Offering is allowed; a new scene starts with it allowed.
    bool _shouldShow = true;
    Engine::Tween _canvasTween;
    // The countdown and the decline button's delayed growth of the offer on screen.
    Engine::Tween _barTween;
    Engine::Tween _noThanksTween;
    Engine::EntityManager* _entityManager = nullptr;
};

} // namespace UI
