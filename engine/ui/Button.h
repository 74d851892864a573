#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine
{

// A control that raises onClick when a pointer goes down and comes up on it, while it is interactable. It needs
// a raycast target (an Image, a Text) on its object or below it to be hit.
// Content authors its interactable switch.
class Button : public Selectable, public IPointerClickHandler
{
public:
    OUTPOST_DERIVED_FIELDS(Button, Selectable);

    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

} // namespace Engine
