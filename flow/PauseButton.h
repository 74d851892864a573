#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include "flow/Pause.h"

// What a pause-panel button does when clicked.
enum class PauseButtonAction
{
    Open = 0,
    Resume = 1,
    Restart = 2,
};

OUTPOST_ENUM_NAMES(PauseButtonAction, "Open", "Resume", "Restart");

// Binds the Button on its own object to one of the pause panel's operations, so the pause button and the
// panel's buttons are wired in content.
class PauseButton : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(PauseButton, OUTPOST_FIELD(_pause), OUTPOST_FIELD(_action));

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Ref<Pause> _pause;
    PauseButtonAction _action = PauseButtonAction::Open;
    Engine::Event<>::ListenerId _clickListener = 0;
};
