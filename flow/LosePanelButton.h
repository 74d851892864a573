#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "flow/ButtonBinding.h"
#include "flow/LosePanel.h"

// Binds the Button on its own object to the lose panel's Restart.
class LosePanelButton final : public ButtonBinding
{
public:
    OUTPOST_FIELDS(LosePanelButton, OUTPOST_FIELD(_panel));

protected:
    bool HasTarget() const override { return _panel.Get() != nullptr; }
    void OnClick() override
    {
        if (UI::LosePanel* panel = _panel.Get())
        {
            panel->Restart();
        }
    }
    std::string BindingName() const override { return "LosePanelButton"; }

private:
    Engine::Ref<UI::LosePanel> _panel;
};
