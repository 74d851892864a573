#pragma once

#include "engine/async/Task.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

#include <string>

// The screen the game scene opens behind: the zone number, a prompt to tap, and the hero shop. Game time
// stands still behind it. The first tap starts play as soon as the hero stands ready: time runs, the joystick
// and the in-game screen come on, the start screen goes. The shop is gone from the tap on.
//
// The tap area is the start screen's own object: a tap anywhere on it (or on a child that does not take the
// tap itself) calls StartGame.
class StartScreen : public Engine::Behaviour, public Engine::IPointerClickHandler
{
public:
    OUTPOST_FIELDS(StartScreen, OUTPOST_FIELD(_zoneText), OUTPOST_FIELD(_tapText), OUTPOST_FIELD(_shop),
                   OUTPOST_FIELD(_zoneFormat), OUTPOST_FIELD(_continueText), OUTPOST_FIELD(_startText));

    // The tap. Only the first one counts: it removes the shop at once and starts play once the hero is ready.
    void StartGame();

    void OnPointerClick(const Engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    Engine::Task<> StartGameAsync();
    void ShowTexts() const;

    Engine::Ref<Engine::Text> _zoneText;
    Engine::Ref<Engine::Text> _tapText;
    // The hero shop's object.
    Engine::Ref<Engine::GameObject> _shop;
    // The wording, authored: the zone label with the zone number in place of {0}, and the two prompts, one for
    // an interrupted attempt that resumes, one for a fresh start.
    std::string _zoneFormat = "ZONE {0}";
    std::string _continueText = "TAP TO CONTINUE";
    std::string _startText = "TAP TO START";
    bool _clicked = false;
};
