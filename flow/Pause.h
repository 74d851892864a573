#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

// The pause button and its panel. Opening stops game time and switches the joystick off; resuming brings both
// back once the panel has shrunk away. The panel's animations run on real time, since game time stands
// still while it is open. The button is interactable exactly while the joystick is active, so no pause can
// be opened over another modal screen, and it is hidden while the panel is open, so it never sits over the
// panel's own buttons. Open, Resume and Restart are bound to buttons.
class Pause : public Engine::Behaviour
{
public:
    static constexpr float kPanelAnimationSeconds = 0.1f;

    OUTPOST_FIELDS(Pause, OUTPOST_FIELD(_button), OUTPOST_FIELD(_panel));

    void SetInteractible(bool interactable);
    // Pauses: the pause button hides, joystick off, time scale 0, the panel grows in from scale 0. Nothing
    // while it is open.
    virtual void Open();
    // The pause button shows again, joystick on, the panel shrinks to 0; once it has: panel hidden, time
    // scale 1, closed. Nothing while it is closed.
    void Resume();
    // Reloads the game scene as the save record stands: nothing is logged or saved.
    void Restart();

    bool opened() const { return _opened; }

protected:
    // The set-up before the first frame: follows the joystick's OnSetActive.
    void Start() override;
    void OnDestroy() override;

private:
    void FinishResume();
    void SetButtonShown(bool shown);

    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Transform> _panel;
    bool _opened = false;
    Engine::Event<bool>::ListenerId _joystickListener = 0;
};
