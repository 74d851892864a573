/*
 * Turns the frame's touches into pointer callbacks on UI objects. Update passes each touch to
 * Press, Move or Release by phase: Press creates the finger's state, Move and Release look it up,
 * and Release erases it. Targets come from a raycast followed by a climb through the parents to
 * the nearest handler. The press and drag objects are chosen once, at press time, and held as Refs
 * that are read again for later events.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Raycaster.h"

#include <glm/geometric.hpp>

#include <vector>

namespace Engine
{

namespace
{

// The one slot for the working event system, shared by all instances. Being a function-local
// static, it is built on first use.
Ref<EventSystem>& Current()
{
    static Ref<EventSystem> current;
    return current;
}

template <typename Handler>
bool Handles(const GameObject& object)
{
    for (const Behaviour* behaviour : object.GetComponents<Behaviour>())
    {
        // Inactive or disabled behaviours do not count, so a disabled handler lets the climb in
        // FindHandler go on to a parent.
        if (behaviour->isActiveAndEnabled() && dynamic_cast<const Handler*>(behaviour) != nullptr)
        {
            return true;
        }
    }
    return false;
}

// The nearest object at or above `from` with an enabled behaviour implementing Handler.
template <typename Handler>
GameObject* FindHandler(GameObject* from)
{
    for (Transform* t = from != nullptr ? &from->transform() : nullptr; t != nullptr; t = t->parent())
    {
        if (Handles<Handler>(t->gameObject()))
        {
            return &t->gameObject();
        }
    }
    return nullptr;
}

// Calls `call` on every enabled behaviour of `target` implementing Handler. A handler that throws is logged
// with its behaviour and object, and the others still run.
template <typename Handler, typename Call>
void Execute(GameObject* target, const char* callback, Call&& call)
{
    if (target == nullptr)
    {
        return;
    }
    // Receivers are gathered before the first call because a handler may add, remove or disable
    // behaviours on the same object. Each one is checked again just before its turn, so one that
    // an earlier handler switched off is skipped.
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* behaviour : target->GetComponents<Behaviour>())
    {
        if (dynamic_cast<Handler*>(behaviour) != nullptr)
        {
            receivers.emplace_back(behaviour);
        }
    }
    for (const Ref<Behaviour>& receiver : receivers)
    {
        Behaviour* behaviour = receiver.Get();
        if (behaviour != nullptr && behaviour->isActiveAndEnabled())
        {
            Detail::BehaviourRunner::Invoke(*behaviour, callback, [&] { call(*dynamic_cast<Handler*>(behaviour)); });
        }
    }
}

GameObject* ObjectUnder(glm::vec2 position)
{
    Graphic* hit = Raycaster::RaycastTop(position);
    return hit != nullptr ? &hit->gameObject() : nullptr;
}

} // namespace

EventSystem* EventSystem::current()
{
    return Current().Get();
}

void EventSystem::OnEnable()
{
    if (!Current())
    {
        Current() = Ref<EventSystem>(this);
    }
}

void EventSystem::OnDisable()
{
    _pointers.clear();
    // Only the holder empties the slot; disabling a spare event system leaves the working one in
    // place.
    if (Current().Get() == this)
    {
        Current() = nullptr;
    }
}

void EventSystem::Update()
{
    if (current() != this)
    {
        return;
    }
    // A copy: a handler may inject input, which must not disturb this walk.
    const std::vector<Touch> touches(Input::touches().begin(), Input::touches().end());
    for (const Touch& touch : touches)
    {
        switch (touch.phase)
        {
        case TouchPhase::Began:
            Press(touch);
            break;
        case TouchPhase::Moved:
            Move(touch);
            break;
        // A resting finger gets no new raycast, so its hitObject stays as the last press or move
        // left it even if the UI shifts underneath.
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            Release(touch);
            break;
        }
    }
    ForgetVanishedPointers();
}

void EventSystem::Press(const Touch& touch)
{
    // Starts from a fresh state, because finger ids can come back and an old drag or a lost click
    // must not carry over.
    PointerState& state = _pointers[touch.fingerId] = PointerState{};
    PointerEventData& data = state.data;
    data.pointerId = touch.fingerId;
    data.position = touch.position;
    data.pressPosition = touch.position;
    GameObject* hit = ObjectUnder(touch.position);
    data.hitObject = hit;

    GameObject* downHandler = FindHandler<IPointerDownHandler>(hit);
    // The fallback lets an object that handles only clicks own the press, which Release needs for
    // its click test. With neither handler found, the press belongs to nobody.
    data.pressObject = downHandler != nullptr ? downHandler : FindHandler<IPointerClickHandler>(hit);
    // The drag handler is fixed here, so a drag keeps going to the same object after the pointer
    // has left it.
    state.dragObject = FindHandler<IDragHandler>(hit);
    Execute<IPointerDownHandler>(downHandler, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(const Touch& touch)
{
    auto found = _pointers.find(touch.fingerId);
    if (found == _pointers.end())
    {
        return; // went down before this event system was working
    }
    PointerState& state = found->second;
    PointerEventData& data = state.data;
    data.position = touch.position;
    data.delta = touch.deltaPosition;
    data.hitObject = ObjectUnder(touch.position);
    // With no drag handler under the press, distance does not matter: the click stays possible
    // however far the finger wanders, provided it is released over the same handler.
    if (!state.dragObject)
    {
        return;
    }
    BeginDragIfFar(state);
    if (!data.dragging)
    {
        return;
    }
    // A drag taken by another object ends the press: a list dragged over its buttons clicks none of them.
    if (data.pressObject && data.pressObject != state.dragObject)
    {
        // The press object is cleared only after this call, so the handler still finds itself in
        // the event data. Clearing it then keeps Release from sending a second OnPointerUp.
        Execute<IPointerUpHandler>(data.pressObject.Get(), "OnPointerUp",
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        state.eligibleForClick = false;
        data.pressObject = nullptr;
    }
    Execute<IDragHandler>(state.dragObject.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::BeginDragIfFar(PointerState& state)
{
    PointerEventData& data = state.data;
    // Distance is measured from the press point, not summed over moves. At a threshold of 10, an
    // offset of (6, 8) is exactly 10 and starts the drag.
    if (data.dragging || glm::distance(data.pressPosition, data.position) < _dragThreshold)
    {
        return;
    }
    // Set before the callback, so OnBeginDrag already sees dragging as true, and later moves do
    // not begin the drag again.
    data.dragging = true;
    Execute<IDragHandler>(state.dragObject.Get(), "OnBeginDrag", [&](IDragHandler& h) { h.OnBeginDrag(data); });
}

void EventSystem::Release(const Touch& touch)
{
    auto found = _pointers.find(touch.fingerId);
    if (found == _pointers.end())
    {
        return;
    }
    PointerState& state = found->second;
    PointerEventData& data = state.data;
    data.position = touch.position;
    data.delta = touch.deltaPosition;
    GameObject* hit = ObjectUnder(touch.position);
    data.hitObject = hit;

    GameObject* press = data.pressObject.Get();
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The press object itself must be the nearest click handler under the release. A child that
    // took the press as a down handler but has no click handler therefore produces no click on its
    // parent. An object that is both pressed and dragged can still be clicked.
    if (press != nullptr && state.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
    {
        Execute<IPointerClickHandler>(press, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
    {
        Execute<IDragHandler>(state.dragObject.Get(), "OnEndDrag", [&](IDragHandler& h) { h.OnEndDrag(data); });
    }
    _pointers.erase(found);
}

void EventSystem::ForgetVanishedPointers()
{
    // Drops fingers that Input no longer lists and that never reached Release. Their handlers get
    // no callback.
    std::erase_if(_pointers, [](const auto& entry) { return Input::FindTouch(entry.first) == nullptr; });
}

} // namespace Engine
