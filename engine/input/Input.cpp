/*
 * Turns injected input events into one snapshot per frame, held in a single state object that
 * every function here shares. The Inject* calls append to a queue and, for the mouse, track how
 * that queue will leave it. BeginFrame then ages the pointers, clears the edges and replays the
 * queue, and the getters read the result. Events of a pointer that must wait go back into the
 * queue, so it can be non-empty after BeginFrame. The screen size bypasses the queue and changes
 * at once.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <vector>

namespace Engine
{

namespace
{

constexpr glm::vec2 kDefaultScreenSize{1080.0f, 1920.0f};

enum class EventKind
{
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    MouseMove,
    MouseDown,
    MouseUp,
};

// One injected event; `code` of key and button events was range-checked before queueing, so Apply
// indexes the state arrays with it directly.
struct QueuedEvent
{
    EventKind kind;
    int code = 0; // pointer id, key code or mouse button
    glm::vec2 position{0.0f};
    // Read only for PointerUp, where false means the pointer lifts at its last known position.
    bool hasPosition = false;
};

struct InputState
{
    glm::vec2 screenSize = kDefaultScreenSize;
    // An id occurs at most once, because ApplyPointerDown refuses one that is already listed.
    std::vector<Touch> touches;
    std::array<bool, kKeyCodeCount> keysHeld{}, keysDown{}, keysUp{};
    std::array<bool, Input::kMouseButtonCount> mouseHeld{}, mouseDown{}, mouseUp{};
    glm::vec2 mousePosition{0.0f};
    std::vector<QueuedEvent> queue;
    // The mouse as the queue will leave it, so mouse injections turn into pointer events at the right place.
    glm::vec2 queuedMousePosition{0.0f};
    // Whether the mouse pointer is down once everything queued has run; it changes on injection,
    // ahead of mouseHeld, which changes in BeginFrame.
    bool queuedLeftHeld = false;
};

// Built on the first call, so static initialisers elsewhere can use it whatever their order.
InputState& State()
{
    static InputState state;
    return state;
}

std::string Str(int value)
{
    return std::to_string(value);
}

// Also finds Ended pointers, which stay listed until the next SettlePointers. The result dangles
// once a touch is added or erased.
Touch* Find(int fingerId)
{
    auto& touches = State().touches;
    auto found = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return found == touches.end() ? nullptr : &*found;
}

bool IsPointerEvent(const QueuedEvent& e)
{
    return e.kind == EventKind::PointerDown || e.kind == EventKind::PointerMove || e.kind == EventKind::PointerUp;
}

// A lift of a pointer that began in this frame, or a new press of an id lifted in this frame, would overwrite a
// phase nobody has seen yet: it waits for the next frame.
bool MustWait(const QueuedEvent& e)
{
    // An unknown id has no phase to protect: its press applies at once, and its move or lift goes
    // on to the warning.
    const Touch* touch = Find(e.code);
    if (touch == nullptr)
    {
        return false;
    }
    return (e.kind == EventKind::PointerUp && touch->phase == TouchPhase::Began) ||
           (e.kind == EventKind::PointerDown && touch->phase == TouchPhase::Ended);
}

// Sums the movement of a frame: from (10, 10), moves to (15, 10) and (15, 30) give a delta of (5,
// 20). A pointer that began this frame takes the position but keeps a zero delta.
void MoveTouch(Touch& touch, glm::vec2 position)
{
    if (touch.phase != TouchPhase::Began)
    {
        touch.deltaPosition += position - touch.position;
    }
    touch.position = position;
}

void ApplyPointerDown(const QueuedEvent& e)
{
    // MustWait already held back a press of an Ended id, so an id found here is still down.
    if (Find(e.code) != nullptr)
    {
        Log::Warning("Input: pointer " + Str(e.code) + " went down while already down; the second press is ignored");
        return;
    }
    State().touches.push_back(Touch{e.code, e.position, glm::vec2(0.0f), TouchPhase::Began});
}

void ApplyPointerMove(const QueuedEvent& e)
{
    Touch* touch = Find(e.code);
    if (touch == nullptr || touch->phase == TouchPhase::Ended)
    {
        Log::Warning("Input: move of pointer " + Str(e.code) + ", which is not down; ignored");
        return;
    }
    // A move to the same spot leaves the pointer Stationary. Once Moved it stays so for the frame,
    // even if a later move brings it back and the delta sums to zero.
    if (touch->phase == TouchPhase::Stationary && e.position != touch->position)
    {
        touch->phase = TouchPhase::Moved;
    }
    MoveTouch(*touch, e.position);
}

void ApplyPointerUp(const QueuedEvent& e)
{
    Touch* touch = Find(e.code);
    if (touch == nullptr || touch->phase == TouchPhase::Ended)
    {
        Log::Warning("Input: lift of pointer " + Str(e.code) + ", which is not down; ignored");
        return;
    }
    // Counts the last stretch of a drag into the delta, although the phase becomes Ended rather
    // than Moved.
    if (e.hasPosition)
    {
        MoveTouch(*touch, e.position);
    }
    touch->phase = TouchPhase::Ended;
}

// Sets an edge only when the held state changes and leaves the opposite edge alone: down, up, down
// in one queue ends with held, pressed and released all true.
void ApplyButton(bool down, bool& held, bool& pressed, bool& released)
{
    if (held == down)
    {
        return; // key repeat, or a lift of something not held
    }
    held = down;
    (down ? pressed : released) = true;
}

void Apply(const QueuedEvent& e)
{
    InputState& s = State();
    switch (e.kind)
    {
    case EventKind::PointerDown:
        ApplyPointerDown(e);
        break;
    case EventKind::PointerMove:
        ApplyPointerMove(e);
        break;
    case EventKind::PointerUp:
        ApplyPointerUp(e);
        break;
    case EventKind::KeyDown:
        ApplyButton(true, s.keysHeld[e.code], s.keysDown[e.code], s.keysUp[e.code]);
        break;
    case EventKind::KeyUp:
        ApplyButton(false, s.keysHeld[e.code], s.keysDown[e.code], s.keysUp[e.code]);
        break;
    case EventKind::MouseMove:
        s.mousePosition = e.position;
        break;
    case EventKind::MouseDown:
        ApplyButton(true, s.mouseHeld[e.code], s.mouseDown[e.code], s.mouseUp[e.code]);
        break;
    case EventKind::MouseUp:
        ApplyButton(false, s.mouseHeld[e.code], s.mouseDown[e.code], s.mouseUp[e.code]);
        break;
    }
}

// Phase 1: last frame's lifted pointers go, the others stand still until an event says otherwise.
void SettlePointers()
{
    auto& touches = State().touches;
    // Must come before the loop, which would turn Ended pointers Stationary and keep them forever.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& touch : touches)
    {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
}

// Phase 2.
void ClearEdges()
{
    InputState& s = State();
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
}

// Phase 3: events in order; those of a pointer that must wait, and every later one of it, stay queued.
void ApplyQueue()
{
    InputState& s = State();
    // Taking the events out lets the loop put waiting ones back into s.queue without changing the
    // vector it walks.
    std::vector<QueuedEvent> pending = std::move(s.queue);
    s.queue.clear();
    // Ids held back for the rest of this pass. Down, up, down of pointer 3 in one queue takes
    // three frames: Began, then Ended with the second press still waiting, then Began again.
    std::vector<int> waiting;
    for (const QueuedEvent& e : pending)
    {
        if (!IsPointerEvent(e))
        {
            // Key and mouse events can overtake a waiting pointer: after a quick click the button
            // already reads as released while its touch is still Began.
            Apply(e);
            continue;
        }
        const bool alreadyWaiting = std::ranges::find(waiting, e.code) != waiting.end();
        if (!alreadyWaiting && !MustWait(e))
        {
            Apply(e);
            continue;
        }
        if (!alreadyWaiting)
        {
            waiting.push_back(e.code);
        }
        // Waiting events keep their order and stay ahead of anything injected later, which is
        // appended behind them.
        s.queue.push_back(e);
    }
}

bool ValidKey(Key key)
{
    return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCodeCount;
}

bool ValidButton(int button)
{
    return button >= 0 && button < Input::kMouseButtonCount;
}

// Checks at injection, where a bad code is logged; the getters use the silent ValidKey and answer
// false.
bool KeyInRange(Key key)
{
    if (!ValidKey(key))
    {
        Log::Warning("Input: key code " + Str(static_cast<int>(key)) + " is out of range; ignored");
        return false;
    }
    return true;
}

bool ButtonInRange(int button)
{
    if (!ValidButton(button))
    {
        Log::Warning("Input: mouse button " + Str(button) + " is out of range; ignored");
        return false;
    }
    return true;
}

void Enqueue(EventKind kind, int code, glm::vec2 position = glm::vec2(0.0f), bool hasPosition = false)
{
    State().queue.push_back(QueuedEvent{kind, code, position, hasPosition});
}

} // namespace

// Ageing and clearing come before the queue; afterwards they would turn new touches Stationary and
// wipe new edges before anyone read them.
void Input::BeginFrame()
{
    SettlePointers();
    ClearEdges();
    ApplyQueue();
}

void Input::Reset()
{
    State() = InputState{};
}

glm::vec2 Input::screenSize()
{
    return State().screenSize;
}

void Input::SetScreenSize(glm::vec2 pixels)
{
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(pixels.x > 0.0f && pixels.y > 0.0f))
    {
        Log::Warning("Input: screen size " + std::to_string(pixels.x) + " x " + std::to_string(pixels.y) +
                     " is not positive; the size stays as it was");
        return;
    }
    State().screenSize = pixels;
}

// A view of the live list, not a copy: do not keep it across BeginFrame or Reset.
std::span<const Touch> Input::touches()
{
    return State().touches;
}

const Touch& Input::GetTouch(int index)
{
    assert(index >= 0 && index < touchCount() && "touch index out of range");
    return State().touches[static_cast<size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId)
{
    return Find(fingerId);
}

bool Input::GetKey(Key key)
{
    return ValidKey(key) && State().keysHeld[static_cast<size_t>(key)];
}

bool Input::GetKeyDown(Key key)
{
    return ValidKey(key) && State().keysDown[static_cast<size_t>(key)];
}

bool Input::GetKeyUp(Key key)
{
    return ValidKey(key) && State().keysUp[static_cast<size_t>(key)];
}

bool Input::GetMouseButton(int button)
{
    return ValidButton(button) && State().mouseHeld[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonDown(int button)
{
    return ValidButton(button) && State().mouseDown[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int button)
{
    return ValidButton(button) && State().mouseUp[static_cast<size_t>(button)];
}

glm::vec2 Input::mousePosition()
{
    return State().mousePosition;
}

void Input::InjectPointerDown(int fingerId, glm::vec2 position)
{
    Enqueue(EventKind::PointerDown, fingerId, position, true);
}

void Input::InjectPointerMove(int fingerId, glm::vec2 position)
{
    Enqueue(EventKind::PointerMove, fingerId, position, true);
}

void Input::InjectPointerUp(int fingerId)
{
    Enqueue(EventKind::PointerUp, fingerId);
}

void Input::InjectPointerUp(int fingerId, glm::vec2 position)
{
    Enqueue(EventKind::PointerUp, fingerId, position, true);
}

void Input::InjectKeyDown(Key key)
{
    if (KeyInRange(key))
    {
        Enqueue(EventKind::KeyDown, static_cast<int>(key));
    }
}

void Input::InjectKeyUp(Key key)
{
    if (KeyInRange(key))
    {
        Enqueue(EventKind::KeyUp, static_cast<int>(key));
    }
}

// Move to (200, 300), left down, move to (250, 300), left up queues a pointer press at (200, 300),
// a pointer move to (250, 300) and a lift there, each behind its mouse event.
void Input::InjectMouseMove(glm::vec2 position)
{
    InputState& s = State();
    s.queuedMousePosition = position;
    Enqueue(EventKind::MouseMove, 0, position, true);
    if (s.queuedLeftHeld)
    {
        Enqueue(EventKind::PointerMove, kMousePointerId, position, true);
    }
}

void Input::InjectMouseButtonDown(int button)
{
    if (!ButtonInRange(button))
    {
        return;
    }
    InputState& s = State();
    Enqueue(EventKind::MouseDown, button);
    // A repeated press still queues MouseDown, but no second PointerDown, which would only log a
    // warning.
    if (button == 0 && !s.queuedLeftHeld)
    {
        s.queuedLeftHeld = true;
        Enqueue(EventKind::PointerDown, kMousePointerId, s.queuedMousePosition, true);
    }
}

void Input::InjectMouseButtonUp(int button)
{
    if (!ButtonInRange(button))
    {
        return;
    }
    InputState& s = State();
    Enqueue(EventKind::MouseUp, button);
    // Without a matching press no pointer lift is queued, for instance when Reset came in between.
    if (button == 0 && s.queuedLeftHeld)
    {
        s.queuedLeftHeld = false;
        Enqueue(EventKind::PointerUp, kMousePointerId, s.queuedMousePosition, true);
    }
}

} // namespace Engine
