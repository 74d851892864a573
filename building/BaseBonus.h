#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "simulation/BonusInfo.h"

class BonusManager;
struct BonusManagerBonus;

namespace UI
{

// A timed bonus button of the in-game screen. The bonus manager activates it with a wave offer and its
// countdown; while shown it counts down on scaled time (a pause holds it) and shows what is left in its fill,
// and at 0 it hides. A tap logs the bonus's event and asks for the rewarded advertisement of the same name;
// the button stays up meanwhile, and the reward (OnRvWatched) hides it and grants the bonus. An advertisement
// that is not granted leaves the countdown running.
class BaseBonus : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(BaseBonus, OUTPOST_FIELD(_fill), OUTPOST_FIELD(_button, Engine::NotNull()));

    // Shows the button for `entry`, counting down from `seconds`. A second call restarts it.
    virtual void Activate(const Managers::BonusInfo& info, const BonusManagerBonus& bonus, float seconds);
    // The button's tap.
    virtual void OnClick();
    // The reward: the button hides. Derived bonuses call this first, then grant.
    virtual void OnRvWatched();

    Engine::Button* Button() const { return _button.Get(); }
    float timer() const { return _timer; }
    float startTime() const { return _startTime; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The configured bonus's event name: the analytics event and the rewarded placement.
    const std::string& eventName() const { return _eventName; }

    Engine::Ref<Engine::Image> _fill;
    Engine::Ref<Engine::Button> _button;
    Managers::BonusInfo _info;
    std::string _eventName;
    float _startTime = 0.0f;
    float _timer = 0.0f;

private:
    Engine::Event<>::ListenerId _clickListener = 0;
};

} // namespace UI
