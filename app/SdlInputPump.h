#pragma once

#include <glm/vec2.hpp>

union SDL_Event;

// Turns the window's raw SDL events into the engine's input (Input::Inject*): the mouse (whose left button is
// the pointer Input::kMousePointerId) and the keyboard. SDL counts window coordinates from the top-left corner
// in window units; the game's screen is in drawable pixels from the bottom-left corner, as the UI lays out.
class SdlInputPump
{
public:
    // For Window::SetEventListener. Events of other kinds, key repeats and the mouse events SDL makes up from
    // touches are ignored.
    static void Feed(const SDL_Event& event);

    // A window point (whole window units) as screen pixels: the centre of the window unit it falls on, scaled to
    // the drawable and flipped upright. A window of no size gives the point back unchanged.
    static glm::vec2 ToScreenPixels(glm::vec2 windowPoint, glm::vec2 windowSize, glm::vec2 drawableSize);
};
