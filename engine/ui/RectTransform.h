#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace Engine
{

// The rectangle of a UI element, laid out inside its parent's rectangle. It sits as a behaviour next to the
// object's Transform, which still holds the hierarchy.
//
// Layout, in the parent's units (the parent's rectangle, or the screen in canvas units for a canvas's child):
//  - the anchors are fractions of the parent's rectangle, (0, 0) its lower-left and (1, 1) its upper-right
//    corner; anchorMin and anchorMax span the anchor box (equal anchors make a point);
//  - size = anchor box size + sizeDelta;
//  - the pivot (a fraction of the element's own rectangle) sits at the point `pivot` of the anchor box,
//    moved by anchoredPosition;
//  - the object's Transform local scale (x and y) then scales the rectangle, and everything inside it, about
//    the pivot. Transform position and rotation do not move UI elements: move them by anchoredPosition (or
//    SetLocalPosition below).
// Units grow with y upwards, like the screen's pixels. An object in the hierarchy without a RectTransform
// passes its parent's rectangle through to its children unchanged. The outermost Canvas object's rectangle is
// the whole screen, whatever its own RectTransform says; an element under no canvas is laid out on the screen
// at one unit per pixel.
//
// Everything is computed on each read from the chain of parents, so a change anywhere above is seen at once.
class Transform;

class RectTransform : public Behaviour
{
public:
    OUTPOST_FIELDS(RectTransform, OUTPOST_FIELD(_anchorMin), OUTPOST_FIELD(_anchorMax), OUTPOST_FIELD(_pivot),
                   OUTPOST_FIELD(_anchoredPosition), OUTPOST_FIELD(_sizeDelta));

    glm::vec2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor) { _anchorMin = anchor; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor) { _anchorMax = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max)
    {
        _anchorMin = min;
        _anchorMax = max;
    }
    glm::vec2 pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    glm::vec2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { _anchoredPosition = position; }
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 size) { _sizeDelta = size; }

    // The pivot's position relative to the parent's pivot, in the parent's units: the counterpart of
    // Transform::localPosition for UI elements. Setting it moves anchoredPosition by the difference.
    glm::vec2 localPosition() const;
    void SetLocalPosition(glm::vec2 position);

    // The rectangle on the screen, in pixels (origin bottom-left), scales included.
    Rect ScreenRect() const;
    // The element's own size in its own units (before its own scale).
    glm::vec2 rectSize() const;
    // Screen pixels per unit of anchoredPosition and sizeDelta (the canvas scale times the scales above).
    glm::vec2 pixelsPerUnit() const;
    // A screen point relative to the pivot, in the element's own units.
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

private:
    struct Layout;
    Layout ComputeLayout() const;
    static Layout LayoutOf(const Transform* transform);
    static Layout ScreenLayout(float unitsToPixels, glm::vec2 pivot);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
};

} // namespace Engine
