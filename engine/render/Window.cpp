/*
 * Brings up SDL video, a window and an OpenGL context in that order, and takes them down in
 * reverse. Until the Window object exists, a failing step undoes the earlier ones by hand; after
 * that, its destructor does. Per frame, PumpEvents drains SDL's queue into a summary while
 * forwarding the raw events, and SwapBuffers presents the result.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <SDL.h>

namespace Engine
{

namespace
{

// Needs a current context and loaded entry points, so it runs only after Gl::Load. glGetString
// returns null on an error, and building a std::string from null is undefined, hence the empty
// fallback.
std::string GlText(GLenum name)
{
    const GLubyte* text = Gl::glGetString(name);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// SDL reads these attributes when it creates the window and context, so setting them later would
// not affect either.
void RequestContextAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

Uint32 WindowFlags(const WindowSettings& settings)
{
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
    {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    return flags;
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings)
{
    // SDL counts subsystem starts, so one successful start here is paired with exactly one
    // SDL_QuitSubSystem, on a failure path or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        Log::Error(Format("Window: SDL video could not start: {0}", {SDL_GetError()}));
        return nullptr;
    }
    RequestContextAttributes();
    SDL_Window* sdlWindow = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                             settings.width, settings.height, WindowFlags(settings));
    if (sdlWindow == nullptr)
    {
        Log::Error(Format("Window: SDL could not open a {0}x{1} OpenGL window: {2}",
                          {std::to_string(settings.width), std::to_string(settings.height), SDL_GetError()}));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (context == nullptr)
    {
        // The error text is read before the cleanup calls, which could replace it.
        Log::Error(Format("Window: no OpenGL 3.3 core context: {0}", {SDL_GetError()}));
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the destructor releases the context, the window and the video layer.
    std::unique_ptr<Window> window(new Window(sdlWindow, context));
    SDL_GL_MakeCurrent(sdlWindow, context);
    if (!Gl::Load())
    {
        // Returning destroys `window`, so releasing anything by hand here would free it twice.
        return nullptr;
    }
    // Some drivers (the offscreen one among them) have no vsync; frames are then paced by the frame loop.
    if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0)
    {
        Log::Info(Format("Window: swap interval not set: {0}", {SDL_GetError()}));
    }
    window->_glVersion = GlText(GL_VERSION);
    window->_glRenderer = GlText(GL_RENDERER);
    const char* driver = SDL_GetCurrentVideoDriver();
    window->_videoDriver = driver != nullptr ? driver : "";
    Log::Info(Format("Window: OpenGL {0} on {1} (video driver {2})",
                     {window->_glVersion, window->_glRenderer, window->_videoDriver}));
    return window;
}

Window::~Window()
{
    // The context goes before the window it was created for, and the video layer last.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowEvents Window::PumpEvents()
{
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        if (event.type == SDL_QUIT)
        {
            events.quitRequested = true;
        }
        else if (event.type == SDL_WINDOWEVENT)
        {
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                // A loss and a regain within one pump give {false, true}, so a brief switch away
                // is not lost.
                events.focusChanges.push_back(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                events.focusChanges.push_back(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                events.resized = true;
                break;
            default:
                break;
            }
        }
        // Outside the branches above, so quit and window events reach the listener too. Calling an
        // empty std::function would throw.
        if (_listener)
        {
            _listener(event);
        }
    }
    return events;
}

void Window::SwapBuffers()
{
    SDL_GL_SwapWindow(_window);
}

glm::ivec2 Window::drawableSize() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {width, height};
}

} // namespace Engine
