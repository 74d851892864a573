/*
 * Turns a click on a button into a call on the revive overlay, with the authored _action choosing
 * between Revive and Close. HasTarget reports whether the overlay is there, and OnClick looks it
 * up again because it may have gone since.
 */
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Ref.h"
#include "flow/ButtonBinding.h"
#include "flow/ReviveOverlay.h"

// What a revive-overlay button does when clicked.
enum class ReviveOverlayAction
{
    Revive = 0,
    Close = 1,
};

OUTPOST_ENUM_NAMES(ReviveOverlayAction, "Revive", "Close");

// Binds the Button on its own object to the revive overlay's Revive or Close.
class ReviveOverlayButton final : public ButtonBinding
{
public:
    OUTPOST_FIELDS(ReviveOverlayButton, OUTPOST_FIELD(_overlay), OUTPOST_FIELD(_action));

protected:
    bool HasTarget() const override { return _overlay.Get() != nullptr; }
    void OnClick() override
    {
        UI::ReviveOverlay* overlay = _overlay.Get();
        if (overlay == nullptr)
        {
            return;
        }
        // Every value other than Revive closes the offer, so a new action needs a branch of its
        // own here.
        if (_action == ReviveOverlayAction::Revive)
        {
            overlay->Revive();
        }
        else
        {
            overlay->Close();
        }
    }
    std::string BindingName() const override { return "ReviveOverlayButton"; }

private:
    Engine::Ref<UI::ReviveOverlay> _overlay;
    ReviveOverlayAction _action = ReviveOverlayAction::Revive;
};
