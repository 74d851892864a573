/*
 * Turns a click into the one Pause call selected by _action; Open is virtual, so a derived panel
 * can run its own version.
 */
#include "flow/PauseButton.h"

void PauseButton::OnClick()
{
    Pause* pause = _pause.Get();
    if (pause == nullptr)
    {
        return;
    }
    switch (_action)
    {
    case PauseButtonAction::Open:
        pause->Open();
        break;
    case PauseButtonAction::Resume:
        pause->Resume();
        break;
    case PauseButtonAction::Restart:
        pause->Restart();
        break;
    }
}
