#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Ref.h"
#include "flow/ButtonBinding.h"
#include "flow/Debug.h"

// What a debug-panel button does when clicked (opening and closing the panel are PauseButton's).
enum class DebugAction
{
    DisableCanvas = 0,
    StartLevel = 1,
    AddMoney = 2,
    Reset = 3,
    Win = 4,
    Lose = 5,
};

OUTPOST_ENUM_NAMES(DebugAction, "DisableCanvas", "StartLevel", "AddMoney", "Reset", "Win", "Lose");

// Binds the Button on its own object to one of the debug panel's tools.
class DebugButton final : public ButtonBinding
{
public:
    OUTPOST_FIELDS(DebugButton, OUTPOST_FIELD(_debug), OUTPOST_FIELD(_action));

protected:
    bool HasTarget() const override { return _debug.Get() != nullptr; }
    void OnClick() override;
    std::string BindingName() const override { return "DebugButton"; }

private:
    Engine::Ref<UI::Debug> _debug;
    DebugAction _action = DebugAction::DisableCanvas;
};
