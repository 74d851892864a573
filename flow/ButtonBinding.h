#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

#include <string>

// The base of the small behaviours that wire a Button on their own object to an operation of a panel, so the
// panels' controls are bound in content (a PauseButton with "_action": "Resume"). Before its first frame it
// listens to the Button's clicks, once the derived class has said it has a panel to call; a missing panel or
// Button is logged with the object's name and the click does nothing.
class ButtonBinding : public Engine::Behaviour
{
protected:
    void Start() override;
    void OnDestroy() override;

    // The panel to call is set.
    virtual bool HasTarget() const = 0;
    // What a click does.
    virtual void OnClick() = 0;
    // The binding's class, for messages.
    virtual std::string BindingName() const = 0;

private:
    Engine::Event<>::ListenerId _clickListener = 0;
};
