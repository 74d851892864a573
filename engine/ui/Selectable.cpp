/*
 * Asks the canvas groups only when the control's own state permits interaction.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine
{

bool Selectable::IsInteractable() const
{
    return _interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

} // namespace Engine
