/*
 * Translates one SDL event at a time into calls on the engine's Input and keeps no state between
 * events. Mouse events first pass through ScreenPoint, which looks up the event's window and
 * scales and flips the point with ToScreenPixels; an event whose window is gone is dropped. Key
 * events need no window and go straight through.
 */
#include "app/SdlInputPump.h"

#include "engine/input/Input.h"
#include "engine/input/Key.h"

#include <SDL.h>

#include <optional>

namespace
{

// The engine numbers the buttons left, right, middle; SDL numbers them left, middle, right from 1.
std::optional<int> ButtonIndex(Uint8 sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return std::nullopt;
    }
}

// The point in screen pixels, measured against the window the event belongs to; none when that window is gone.
std::optional<glm::vec2> ScreenPoint(Uint32 windowId, int x, int y)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr)
    {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The drawable can have more pixels than the window has units, as on high-density displays, so
    // both sizes are read for each event.
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    return SdlInputPump::ToScreenPixels(glm::vec2(x, y), glm::vec2(width, height),
                                        glm::vec2(drawableWidth, drawableHeight));
}

} // namespace

void SdlInputPump::Feed(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
    {
        const std::optional<glm::vec2> point = ScreenPoint(event.motion.windowID, event.motion.x, event.motion.y);
        if (event.motion.which != SDL_TOUCH_MOUSEID && point)
        {
            Engine::Input::InjectMouseMove(*point);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const std::optional<int> button = ButtonIndex(event.button.button);
        const std::optional<glm::vec2> point = ScreenPoint(event.button.windowID, event.button.x, event.button.y);
        // Checked before anything is injected, so a button without an index, such as a side
        // button, does not move the pointer either.
        if (event.button.which == SDL_TOUCH_MOUSEID || !button || !point)
        {
            break;
        }
        // The press happens where the button is, even when no motion event came before it.
        Engine::Input::InjectMouseMove(*point);
        if (event.type == SDL_MOUSEBUTTONDOWN)
        {
            Engine::Input::InjectMouseButtonDown(*button);
        }
        else
        {
            Engine::Input::InjectMouseButtonUp(*button);
        }
        break;
    }
    case SDL_KEYDOWN:
        // Holding a key makes SDL send further key-down events with repeat set; only the first one
        // counts as a press.
        if (event.key.repeat == 0)
        {
            // A plain cast with no table between, so Engine::Key has to use SDL's scancode
            // numbers.
            Engine::Input::InjectKeyDown(static_cast<Engine::Key>(event.key.keysym.scancode));
        }
        break;
    case SDL_KEYUP:
        Engine::Input::InjectKeyUp(static_cast<Engine::Key>(event.key.keysym.scancode));
        break;
    default:
        break;
    }
}

glm::vec2 SdlInputPump::ToScreenPixels(glm::vec2 windowPoint, glm::vec2 windowSize, glm::vec2 drawableSize)
{
    // Keeps the division below from dividing by zero.
    if (windowSize.x <= 0.0f || windowSize.y <= 0.0f)
    {
        return windowPoint;
    }
    const glm::vec2 pixelsPerUnit = drawableSize / windowSize;
    // The half unit is added before scaling. With a window of 800x600 and a drawable of 1600x1200,
    // point (0, 0) becomes (1, 1) from the top and (1, 1199) after the flip.
    const glm::vec2 centre = (windowPoint + 0.5f) * pixelsPerUnit;
    return {centre.x, drawableSize.y - centre.y};
}
