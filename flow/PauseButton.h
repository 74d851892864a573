#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Ref.h"

#include "flow/ButtonBinding.h"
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
// panel's buttons are wired in content. The debug panel is a pause panel too: its open button is bound here.
class PauseButton : public ButtonBinding
{
public:
    OUTPOST_FIELDS(PauseButton, OUTPOST_FIELD(_pause), OUTPOST_FIELD(_action));

protected:
    bool HasTarget() const override { return _pause.Get() != nullptr; }
    void OnClick() override;
    std::string BindingName() const override { return "PauseButton"; }

private:
    Engine::Ref<Pause> _pause;
    PauseButtonAction _action = PauseButtonAction::Open;
};
