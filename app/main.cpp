#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/SdlInputPump.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Visibility.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace
{

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
// A longer frame (a breakpoint, a window being dragged) counts as this long, so the game never jumps ahead.
constexpr float kMaxFrameSeconds = 0.1f;
constexpr std::chrono::microseconds kMinFrameDuration{16'667};
constexpr int kUsageExitCode = 2;

// Set by Ctrl+C or a termination request; both end the run as a quit from the window would.
std::atomic<bool> quitSignalled{false};

void OnQuitSignal(int /*signal*/)
{
    quitSignalled = true;
}

bool FramesLeft(const std::optional<int>& frames, int done)
{
    return !frames || done < *frames;
}

// Fixed frames of 1/60 s. A counted run goes as fast as it can (tests, checks); an endless one keeps to real
// time, as a game without a window would.
// Returns the number of frames run.
int RunHeadless(Application& app, const std::optional<int>& frames)
{
    const auto frameDuration = std::chrono::duration<double>(kHeadlessFrameSeconds);
    auto nextFrame = std::chrono::steady_clock::now();
    int done = 0;
    for (; FramesLeft(frames, done) && !quitSignalled; ++done)
    {
        app.Step(kHeadlessFrameSeconds);
        if (!frames)
        {
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameDuration);
            std::this_thread::sleep_until(nextFrame);
        }
    }
    return done;
}

// Real frame times until the window is closed (or the frame count is reached), each frame drawn.
// Returns the number of frames run.
int RunWindowLoop(Application& app, Engine::Window& window, const std::optional<int>& frames)
{
    auto last = std::chrono::steady_clock::now();
    int done = 0;
    for (; FramesLeft(frames, done) && !quitSignalled; ++done)
    {
        const Engine::WindowEvents events = window.PumpEvents();
        for (const bool hasFocus : events.focusChanges)
        {
            app.loop().SendFocusChanged(hasFocus);
        }
        if (events.resized)
        {
            Engine::Input::SetScreenSize(window.drawableSize());
        }
        if (events.quitRequested)
        {
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        app.Step(std::min(seconds, kMaxFrameSeconds));
        // Without vsync (some drivers, the offscreen one among them) the loop keeps to 60 frames a second
        // itself; with it, the swap has already waited and this returns at once.
        std::this_thread::sleep_until(now + kMinFrameDuration);
    }
    return done;
}

// The window with its renderer; without one the game still runs, headless, and says so.
int RunWindowed(Application& app, const std::optional<int>& frames)
{
    std::unique_ptr<Engine::Window> window = Engine::Window::Create();
    std::unique_ptr<Engine::Renderer> renderer = window ? Engine::Renderer::Create(*window) : nullptr;
    if (!renderer)
    {
        std::puts("Outpost: no window could be opened (see the error above); running headless.");
        return RunHeadless(app, frames);
    }
    if (window->IsOffscreen())
    {
        // No display was found (no DISPLAY or Wayland socket), so SDL fell back to drawing offscreen, where no
        // one sees it: say so, and spare the drawing.
        std::puts("Outpost: no display to open a window on (video driver \"offscreen\"); running without a "
                  "window. Set DISPLAY (or run under Xvfb) to see the game.");
        renderer.reset();
        window.reset();
        return RunHeadless(app, frames);
    }
    window->SetEventListener(&SdlInputPump::Feed);
    // The camera follows the hero through the crowd: every character's pose and every bar is drawn.
    Engine::Visibility::SetTest(nullptr);
    renderer->SetEntities(&app.world().Entities());
    Engine::Input::SetScreenSize(window->drawableSize());
    // The hook refers to this function's window and renderer: nothing steps the loop once the run is over.
    app.loop().AddHook(Engine::FrameHook::Render,
                       [&renderer, &window](float)
                       {
                           renderer->Render();
                           window->SwapBuffers();
                       });
    return RunWindowLoop(app, *window, frames);
}

std::optional<CommandLine> ReadCommandLine(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    std::string error;
    std::optional<CommandLine> command = CommandLine::Parse(arguments, error);
    if (!command)
    {
        std::fprintf(stderr, "outpost: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
    }
    return command;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<CommandLine> command = ReadCommandLine(argc, argv);
    if (!command)
    {
        return kUsageExitCode;
    }
    if (command->help)
    {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }

    // Start logs why it refuses: every content error where it was found, then the verdict.
    Application app({.firstScene = command->scene, .randomSeed = std::nullopt});
    if (!app.Start().empty())
    {
        return 1;
    }
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    const int frames = command->headless ? RunHeadless(app, command->frames) : RunWindowed(app, command->frames);
    // However the run ended, the game hears that the app quits (it saves then).
    app.loop().SendQuit();
    const Engine::Scene& scene = Engine::SceneManager::activeScene();
    Engine::Log::Info(Engine::Format("Outpost ran {0} frames and ends in scene {1} ({2})",
                                     {std::to_string(frames), std::to_string(scene.buildIndex()), scene.name()}));
    return 0;
}
