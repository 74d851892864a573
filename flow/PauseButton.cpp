/*
 * Turns a click on the Button beside this component into one call on the referenced pause panel.
 * Start checks that both are there and subscribes, a click then reaches OnClick, which picks the
 * operation from _action, and OnDestroy takes the listener off again.
 */
#include "flow/PauseButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

void PauseButton::Start()
{
    if (!_pause.Get())
    {
        Engine::Log::Error(Engine::Format("PauseButton on \"{0}\": no pause panel is set; the click does nothing",
                                          {gameObject().name()}));
        return;
    }
    Engine::Button* button = gameObject().GetComponent<Engine::Button>();
    if (button == nullptr)
    {
        Engine::Log::Error(Engine::Format("PauseButton on \"{0}\": no Button on the object; the click does nothing",
                                          {gameObject().name()}));
        return;
    }
    // The listener holds a Ref instead of a raw this, so a click that arrives after the component
    // is destroyed finds an empty handle and does nothing.
    Engine::Ref<PauseButton> self(this);
    _clickListener = button->onClick.Add(
        [self]
        {
            if (PauseButton* pauseButton = self.Get())
            {
                pauseButton->OnClick();
            }
        });
}

void PauseButton::OnDestroy()
{
    if (Engine::Button* button = gameObject().GetComponent<Engine::Button>())
    {
        button->onClick.Remove(_clickListener);
    }
}

void PauseButton::OnClick()
{
    // Looked up again on each click, since the panel can be gone after Start has checked it.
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
