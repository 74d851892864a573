#pragma once

#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <cstdlib>
#include <memory>
#include <string>

// An offscreen window (for its GL context), a renderer and a target of the given size, for tests that draw
// real frames of a game scene; empty pointers, with the reason in `failure`, when there is no GL driver.
struct OffscreenFrame
{
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::RenderTarget> target;
    std::string failure;

    OffscreenFrame(int width, int height)
    {
        // SDL's offscreen driver (ctest sets it) and a runtime folder for the Wayland probe; either is
        // supplied when missing, without overriding a given one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (std::getenv("XDG_RUNTIME_DIR") == nullptr)
        {
            static char folder[] = "/tmp/outpost-runtime-XXXXXX";
            if (mkdtemp(folder) != nullptr)
            {
                setenv("XDG_RUNTIME_DIR", folder, 0);
            }
        }
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message)
                             { failure += level == Engine::LogLevel::Error ? std::string(message) + "; " : ""; });
        window = Engine::Window::Create();
        renderer = window ? Engine::Renderer::Create(*window) : nullptr;
        target = renderer ? Engine::RenderTarget::Create(width, height) : nullptr;
        Engine::Log::SetSink(nullptr);
    }

    ~OffscreenFrame()
    {
        target.reset();
        renderer.reset();
        window.reset();
    }

    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;
};
