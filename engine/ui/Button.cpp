/*
 * Raises onClick for a pointer click, but only while interactable.
 */
#include "engine/ui/Button.h"

namespace Engine
{

void Button::OnPointerClick(const PointerEventData& /*eventData*/)
{
    if (IsInteractable())
    {
        onClick.Invoke();
    }
}

} // namespace Engine
