/*
 * Turns a click into one call on the debug panel, chosen by the action set in content.
 */
#include "flow/DebugButton.h"

void DebugButton::OnClick()
{
    UI::Debug* debug = _debug.Get();
    // Looked up again at each click, because the base class tests the target only once, in Start.
    if (debug == nullptr)
    {
        return;
    }
    switch (_action)
    {
    case DebugAction::DisableCanvas:
        debug->DisableCanvas();
        break;
    case DebugAction::StartLevel:
        debug->StartLevel();
        break;
    case DebugAction::AddMoney:
        debug->AddMoney();
        break;
    case DebugAction::Reset:
        debug->Reset();
        break;
    case DebugAction::Win:
        debug->Win();
        break;
    case DebugAction::Lose:
        debug->Lose();
        break;
    }
}
