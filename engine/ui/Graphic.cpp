/*
 * Supplies a graphic's drawn alpha and its rectangle, both worked out from its object on each
 * call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{

float Graphic::EffectiveAlpha() const
{
    return _color.a * CanvasGroup::GroupAlpha(gameObject());
}

RectTransform* Graphic::rectTransform() const
{
    return gameObject().GetComponent<RectTransform>();
}

} // namespace Engine
