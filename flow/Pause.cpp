/*
 * Drives the pause through _opened, the time scale, the joystick and two scale tweens. Open stops
 * time at once, whereas Resume restores the button and joystick immediately and leaves the panel's
 * hiding, the time scale and _opened to FinishResume. Whether the button can be pressed takes a
 * separate route: the joystick's event calls SetInteractible.
 */
#include "flow/Pause.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "flow/GameManager.h"
#include "flow/Joystick.h"

namespace
{

constexpr int kGameSceneIndex = 1;

void SetJoystickActive(bool active)
{
    if (Joystick* joystick = Joystick::instance.Get())
    {
        joystick->SetActive(active);
    }
}

} // namespace

void Pause::Start()
{
    Joystick* joystick = Joystick::instance.Get();
    if (joystick == nullptr)
    {
        return;
    }
    // The listener holds a Ref and not this, so an event raised after the component is gone finds
    // nothing to call.
    Engine::Ref<Pause> self(this);
    _joystickListener = joystick->OnSetActive.Add(
        [self](bool active)
        {
            if (Pause* pause = self.Get())
            {
                pause->SetInteractible(active);
            }
        });
    // A screen that switched the joystick off before this subscription (the start screen) must count too.
    SetInteractible(joystick->gameObject().activeSelf());
}

void Pause::OnDestroy()
{
    if (Joystick* joystick = Joystick::instance.Get())
    {
        joystick->OnSetActive.Remove(_joystickListener);
    }
}

void Pause::SetInteractible(bool interactable)
{
    if (Engine::Button* button = _button.Get())
    {
        button->SetInteractable(interactable);
    }
}

void Pause::Open()
{
    if (_opened)
    {
        return;
    }
    _opened = true;
    SetButtonShown(false);
    SetJoystickActive(false);
    Engine::Time::SetTimeScale(0.0f);
    Engine::Transform* panel = _panel.Get();
    if (panel == nullptr)
    {
        return;
    }
    panel->gameObject().SetActive(true);
    // Puts the panel at 0 whatever scale it was authored with or last left at, so the growth
    // begins from nothing.
    panel->SetLocalScale(glm::vec3(0.0f));
    Engine::Tween::Scale(*panel, 1.0f, kPanelAnimationSeconds).SetUpdate(true);
}

void Pause::Resume()
{
    if (!_opened)
    {
        return;
    }
    // Before the joystick comes back, so a screen that takes over at once (the debug panel's win) can hide
    // the button again.
    SetButtonShown(true);
    SetJoystickActive(true);
    Engine::Transform* panel = _panel.Get();
    if (panel == nullptr)
    {
        // Without a panel there is no animation to wait for, so time restarts at once.
        FinishResume();
        return;
    }
    Engine::Ref<Pause> self(this);
    // The time scale is still 0 here: on scaled time this tween would not advance, FinishResume
    // would not run and the game would stay frozen.
    Engine::Tween::Scale(*panel, 0.0f, kPanelAnimationSeconds)
        .SetUpdate(true)
        .OnComplete(
            [self]
            {
                if (Pause* pause = self.Get())
                {
                    pause->FinishResume();
                }
            });
}

void Pause::SetButtonShown(bool shown)
{
    if (Engine::Button* button = _button.Get())
    {
        button->gameObject().SetActive(shown);
    }
}

void Pause::FinishResume()
{
    if (Engine::Transform* panel = _panel.Get())
    {
        panel->gameObject().SetActive(false);
    }
    Engine::Time::SetTimeScale(1.0f);
    // Cleared only now, so an Open during the 0.1 seconds in which the panel shrinks is ignored
    // and cannot have its pause undone by this method.
    _opened = false;
}

void Pause::Restart()
{
    if (Managers::GameManager* game = Managers::GameManager::instance.Get())
    {
        game->ChangeScene(kGameSceneIndex);
    }
}
