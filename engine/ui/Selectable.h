#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace Engine
{

// The base of the controls a player works (buttons, sliders): its own interactable switch, and the canvas
// groups above it, which can switch it off too.
class Selectable : public Behaviour
{
public:
    OUTPOST_FIELDS(Selectable, OUTPOST_FIELD(_interactable));

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // Its own switch is on, no canvas group at or above it says otherwise, and it is enabled on an active
    // object.
    bool IsInteractable() const;

private:
    bool _interactable = true;
};

} // namespace Engine
