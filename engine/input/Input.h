#pragma once

#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <glm/glm.hpp>

#include <span>

namespace Engine
{

// The pointer, keyboard and mouse state of the current frame.
//
// Everything comes in through the Inject* calls: the SDL event pump of the window makes them, and so do tests.
// Injected events are queued and take effect at the next BeginFrame, which the frame loop calls first in every
// frame, before time advances. During the frame the state does not change, so every reader sees the same
// touches and edges.
//
// BeginFrame applies the queue in order:
//  1. pointers that ended in the last frame are dropped; the others become Stationary with no delta;
//  2. the pressed/released edges of keys and mouse buttons are cleared;
//  3. the queued events are applied: a pointer that goes down begins (Began), a move makes a held pointer
//     Moved (one that began this frame stays Began, at the new position), a lift ends it (Ended). A pointer that
//     goes down and up between two frames would lose its press, so a lift of a pointer that began in this
//     frame, and everything queued for that pointer after it, waits for the next BeginFrame: a quick tap is
//     seen as Began in one frame and Ended in the next. Keys and mouse buttons have no such wait: a key pressed
//     and released between two frames is both pressed and released in the next one, and not held.
//
// The mouse doubles as a touch on the desktop: while its left button (button 0) is held, it is the pointer
// kMousePointerId, which begins, moves and ends with the button. On a touch screen the pump should number
// fingers from 1 (or switch off the platform's mouse emulation) so the two never share an id.
//
// Events that make no sense (a second down of a held pointer, a move or lift of an unknown pointer, a key or
// button code out of range) are logged as warnings and skipped.
class Input
{
public:
    static constexpr int kMousePointerId = 0;
    // Left, right, middle.
    static constexpr int kMouseButtonCount = 3;

    // ---- frame ----
    static void BeginFrame();
    // Forgets every pointer, key, button and queued event and restores the default screen size (the
    // Engine::Runtime when it starts and ends; tests).
    static void Reset();

    // ---- screen ----
    // The screen (window drawable) size in pixels; 1080×1920 until the window or a test sets it. Sizes that
    // are not positive in both axes are logged and ignored.
    static glm::vec2 screenSize();
    static void SetScreenSize(glm::vec2 pixels);

    // ---- pointers, in the order they went down ----
    static std::span<const Touch> touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    // The pointer at `index` (asserted in range).
    static const Touch& GetTouch(int index);
    // The pointer with this id, or nullptr.
    static const Touch* FindTouch(int fingerId);

    // ---- keys: held now, went down in this frame, went up in this frame ----
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // ---- mouse ----
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();

    // ---- injection, applied at the next BeginFrame (positions in screen pixels, origin bottom-left) ----
    static void InjectPointerDown(int fingerId, glm::vec2 position);
    static void InjectPointerMove(int fingerId, glm::vec2 position);
    // Lifts the pointer where it is, or at `position`.
    static void InjectPointerUp(int fingerId);
    static void InjectPointerUp(int fingerId, glm::vec2 position);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);
    static void InjectMouseMove(glm::vec2 position);
    static void InjectMouseButtonDown(int button);
    static void InjectMouseButtonUp(int button);
};

} // namespace Engine
