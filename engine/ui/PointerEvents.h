#pragma once

#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

namespace Engine
{

class GameObject;

// What a pointer handler is told. Positions are screen pixels (origin bottom-left).
struct PointerEventData
{
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};         // movement since the last frame
    glm::vec2 pressPosition{0.0f}; // where the pointer went down
    Ref<GameObject> hitObject;     // the raycast target under the pointer now (empty over nothing)
    Ref<GameObject> pressObject;   // the object that took the press (empty once a drag elsewhere took over)
    bool dragging = false;
};

// Behaviours implement these to receive pointers. The EventSystem raycasts each pointer to the top-most raycast
// target under it and delivers each event to the nearest object at or above that target that handles it, on
// every enabled behaviour of that object that implements the interface.
//
// For one pointer, in order:
//  - down: OnPointerDown on the nearest down handler. The press belongs to that object, or, when there is no
//    down handler, to the nearest click handler.
//  - moves while held: once the pointer has moved the drag threshold away from where it went down, OnBeginDrag
//    and then OnDrag on the nearest drag handler of the press; OnDrag again on every later move. A drag taken
//    by another object than the press cancels the press: that object gets OnPointerUp at once and no click.
//  - up: OnPointerUp on the press object; OnPointerClick on it when the pointer is released over the same
//    click handler it went down on; then OnEndDrag when a drag was going on.
// Handlers on objects that have become inactive or disabled in the meantime are skipped.
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*eventData*/) {}
    virtual void OnDrag(const PointerEventData& eventData) = 0;
    virtual void OnEndDrag(const PointerEventData& /*eventData*/) {}
};

} // namespace Engine
