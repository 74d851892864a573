/*
 * Works out where a UI element lies on the screen. ComputeLayout asks LayoutOf for the parent's
 * layout, and LayoutOf calls ComputeLayout on a parent that has a RectTransform, so the two
 * recurse upwards until a root canvas or the end of the hierarchy supplies the screen. Anchors,
 * pivot, size and scale are then applied on the way back down. The public queries each read one
 * part of that result, and the cost grows with the depth.
 */
#include "engine/ui/RectTransform.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine
{

// One element's place on the screen.
struct RectTransform::Layout
{
    Rect rect;                    // screen pixels, scales included
    glm::vec2 pivotPixels{0.0f};  // the pivot on the screen
    glm::vec2 pivot{0.5f};        // the pivot as a fraction of the rectangle
    glm::vec2 sizeUnits{0.0f};    // own size in own units, before its own scale
    // Includes the element's own scale, unlike sizeUnits, so sizeUnits × contentScale is the
    // rectangle's size in pixels.
    glm::vec2 contentScale{1.0f}; // screen pixels per unit for the children's positions and sizes
};

namespace
{

// An axis scaled to 0 has no usable inverse; it yields 0 instead of an infinity or NaN.
glm::vec2 DivideOrZero(glm::vec2 value, glm::vec2 divisor)
{
    return {divisor.x != 0.0f ? value.x / divisor.x : 0.0f, divisor.y != 0.0f ? value.y / divisor.y : 0.0f};
}

} // namespace

// The screen as a canvas lays it out: the whole screen, `unitsToPixels` pixels per unit.
RectTransform::Layout RectTransform::ScreenLayout(float unitsToPixels, glm::vec2 pivot)
{
    const glm::vec2 screen = Input::screenSize();
    Layout layout;
    layout.rect = Rect{glm::vec2(0.0f), screen};
    layout.pivot = pivot;
    layout.pivotPixels = screen * pivot;
    layout.sizeUnits = screen / unitsToPixels;
    layout.contentScale = glm::vec2(unitsToPixels);
    return layout;
}

RectTransform::Layout RectTransform::LayoutOf(const Transform* transform)
{
    if (transform == nullptr)
    {
        return ScreenLayout(1.0f, glm::vec2(0.5f));
    }
    const GameObject& object = transform->gameObject();
    // Tested before the canvas, so a root canvas that has a RectTransform goes through
    // ComputeLayout and keeps its own pivot. One without it gets a centre pivot below.
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
    {
        return rect->ComputeLayout();
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->IsRoot())
    {
        return ScreenLayout(canvas->scaleFactor(), glm::vec2(0.5f));
    }
    // An object with neither is skipped entirely, its local scale included.
    return LayoutOf(transform->parent());
}

RectTransform::Layout RectTransform::ComputeLayout() const
{
    if (const Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas != nullptr && canvas->IsRoot())
    {
        return ScreenLayout(canvas->scaleFactor(), _pivot);
    }
    const Layout parent = LayoutOf(transform().parent());
    const glm::vec2 unit = parent.contentScale;
    const glm::vec2 anchorMinPixels = parent.rect.min + _anchorMin * parent.rect.size();
    const glm::vec2 anchorMaxPixels = parent.rect.min + _anchorMax * parent.rect.size();
    const glm::vec3 localScale = transform().localScale();
    const glm::vec2 scale(localScale.x, localScale.y);

    Layout layout;
    layout.pivot = _pivot;
    // For example, on one axis: a parent spanning 0 to 200 pixels at 2 pixels per unit, anchors 0
    // and 1, pivot 0.5, anchoredPosition 5, sizeDelta -20 and scale 1. The pivot lands at 100 + 10
    // = 110, the size is 100 - 20 = 80 units or 160 pixels, and the rectangle spans 30 to 190.
    layout.pivotPixels = glm::mix(anchorMinPixels, anchorMaxPixels, _pivot) + _anchoredPosition * unit;
    layout.sizeUnits = (_anchorMax - _anchorMin) * parent.sizeUnits + _sizeDelta;
    const glm::vec2 sizePixels = layout.sizeUnits * unit * scale;
    layout.rect.min = layout.pivotPixels - _pivot * sizePixels;
    layout.rect.max = layout.rect.min + sizePixels;
    layout.contentScale = unit * scale;
    return layout;
}

glm::vec2 RectTransform::localPosition() const
{
    const Layout parent = LayoutOf(transform().parent());
    const glm::vec2 anchorPoint = glm::mix(_anchorMin, _anchorMax, _pivot);
    return (anchorPoint - parent.pivot) * parent.sizeUnits + _anchoredPosition;
}

void RectTransform::SetLocalPosition(glm::vec2 position)
{
    // Adding the difference is enough because localPosition is anchoredPosition plus an offset
    // that does not depend on it.
    _anchoredPosition += position - localPosition();
}

Rect RectTransform::ScreenRect() const
{
    return ComputeLayout().rect;
}

glm::vec2 RectTransform::rectSize() const
{
    return ComputeLayout().sizeUnits;
}

glm::vec2 RectTransform::pixelsPerUnit() const
{
    // Takes the parent's scale, since the element's own scale does not affect how far
    // anchoredPosition moves it.
    return LayoutOf(transform().parent()).contentScale;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const
{
    const Layout layout = ComputeLayout();
    return DivideOrZero(screenPoint - layout.pivotPixels, layout.contentScale);
}

} // namespace Engine
