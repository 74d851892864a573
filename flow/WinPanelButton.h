#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Ref.h"
#include "flow/ButtonBinding.h"
#include "flow/WinPanel.h"

// What a win-panel button does when clicked.
enum class WinPanelAction
{
    Unlock = 0,
    NoUnlock = 1,
    Next = 2,
};

OUTPOST_ENUM_NAMES(WinPanelAction, "Unlock", "NoUnlock", "Next");

// Binds the Button on its own object to one of the win panel's operations.
class WinPanelButton final : public ButtonBinding
{
public:
    OUTPOST_FIELDS(WinPanelButton, OUTPOST_FIELD(_panel), OUTPOST_FIELD(_action));

protected:
    bool HasTarget() const override { return _panel.Get() != nullptr; }
    void OnClick() override;
    std::string BindingName() const override { return "WinPanelButton"; }

private:
    Engine::Ref<UI::WinPanel> _panel;
    WinPanelAction _action = WinPanelAction::Next;
};
