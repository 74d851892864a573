/*
 * Passes each click on to the one panel operation that `_action` selects.
 */
#include "flow/WinPanelButton.h"

void WinPanelButton::OnClick()
{
    UI::WinPanel* panel = _panel.Get();
    // HasTarget makes the same test; without a panel, the click does nothing.
    if (panel == nullptr)
    {
        return;
    }
    switch (_action)
    {
    case WinPanelAction::Unlock:
        panel->Unlock();
        break;
    case WinPanelAction::NoUnlock:
        panel->NoUnlock();
        break;
    case WinPanelAction::Next:
        panel->Next();
        break;
    }
}
