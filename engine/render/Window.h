#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// SDL's event type, forward-declared so that includers of this header need no SDL include path.
union SDL_Event;
struct SDL_Window;

namespace Engine
{

struct WindowSettings
{
    std::string title = "Outpost";
    // Portrait 9:16, the shape of a phone held upright.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
};

// What one PumpEvents call saw, besides the raw events handed to the event listener.
struct WindowEvents
{
    bool quitRequested = false;
    // Every focus change in the order it happened: true when the window gained focus, false when it lost it.
    std::vector<bool> focusChanges;
    bool resized = false;
};

// The game's SDL window with its OpenGL context (3.3 core requested; drivers may give a later core version).
// Works under SDL_VIDEODRIVER=offscreen, which renders real frames without an X server (tests, CI).
//
// The context is made current on the creating thread and stays current; every renderer object that holds GL
// resources (Renderer, RenderTarget) must be destroyed before its window.
class Window
{
public:
    // Opens the window and its context and loads the GL entry points. Returns nullptr, with a logged error that
    // names the failing step, when SDL's video layer, the window, the context or a GL function is unavailable.
    static std::unique_ptr<Window> Create(const WindowSettings& settings = {});

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Reads every pending SDL event. Each raw event goes to the listener (the input layer), in order; quit
    // requests, focus changes and size changes are also summarised in the result.
    WindowEvents PumpEvents();
    // The listener for raw events; an empty function removes it.
    void SetEventListener(std::function<void(const SDL_Event&)> listener) { _listener = std::move(listener); }

    // Shows the frame drawn into the default framebuffer.
    void SwapBuffers();

    // Size of the default framebuffer in pixels (may differ from the window size on high-density screens).
    glm::ivec2 drawableSize() const;
    // The GL_VERSION and GL_RENDERER texts of the context, for the start-up log.
    const std::string& glVersion() const { return _glVersion; }
    const std::string& glRenderer() const { return _glRenderer; }
    // SDL's video driver ("x11", "wayland", "offscreen"...). SDL picks the offscreen one by itself when no
    // display can be reached, and then nothing of the window is seen.
    const std::string& videoDriver() const { return _videoDriver; }
    bool IsOffscreen() const { return _videoDriver == "offscreen"; }

private:
    Window(SDL_Window* window, void* context) : _window(window), _context(context) {}

    SDL_Window* _window;
    void* _context; // SDL_GLContext
    std::function<void(const SDL_Event&)> _listener;
    std::string _glVersion;
    std::string _glRenderer;
    std::string _videoDriver;
};

} // namespace Engine
