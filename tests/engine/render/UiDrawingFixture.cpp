/*
 * Holds the graphics side of the UI drawing tests: one window, renderer and target for a suite,
 * and a camera for each test. Suite set-up creates the three in order, each only if the one before
 * succeeded, and collects logged errors as the reason for skipping.
 */
#include "UiDrawingFixture.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{

// Kept in this file, not in the class, so that the header need not name the renderer's types.
std::unique_ptr<Engine::Window> window;
std::unique_ptr<Engine::Renderer> renderer;
std::unique_ptr<Engine::RenderTarget> target;
std::string failure;

// SDL's offscreen driver (ctest sets it too) and a runtime folder for the Wayland probe, without overriding
// given ones.
void PrepareEnvironment()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr)
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        static char folder[] = "/tmp/outpost-runtime-XXXXXX";
        if (mkdtemp(folder) != nullptr)
        {
            setenv("XDG_RUNTIME_DIR", folder, 0);
        }
    }
}

} // namespace

void UiDrawingFixture::SetUpTestSuite()
{
    PrepareEnvironment();
    failure.clear();
    Engine::Log::SetSink([](Engine::LogLevel level, std::string_view message)
                         { failure += level == Engine::LogLevel::Error ? std::string(message) + "; " : ""; });
    window = Engine::Window::Create();
    renderer = window ? Engine::Renderer::Create(*window) : nullptr;
    target = renderer ? Engine::RenderTarget::Create(kWidth, kHeight) : nullptr;
    // The sink is removed once set-up ends, so errors logged by the tests don't add to the reason.
    Engine::Log::SetSink(nullptr);
}

void UiDrawingFixture::TearDownTestSuite()
{
    // Released in reverse order of creation, because the target and the renderer depend on the
    // window's GL context.
    target.reset();
    renderer.reset();
    window.reset();
}

void UiDrawingFixture::SetUp()
{
    SceneFixture::SetUp();
    if (!target)
    {
        GTEST_SKIP() << "no OpenGL context for render tests: " << failure;
    }
    Engine::Input::Reset();
    Engine::Input::SetScreenSize({kWidth, kHeight});
    Engine::GameObject* object = Engine::SceneManager::activeScene().CreateGameObject("Camera");
    object->AddComponent<Engine::Camera>()->clearColor = kClearColor;
}

void UiDrawingFixture::TearDown()
{
    SceneFixture::TearDown();
    Engine::Input::Reset();
}

ScreenPixels UiDrawingFixture::DrawFrame()
{
    renderer->Render(*target);
    const Engine::PixelImage frame = target->ReadPixels();
    ScreenPixels screen;
    screen.width = frame.width;
    screen.height = frame.height;
    // Row 0 of the result is the image's last row, 159, which turns y to run upwards.
    for (int y = 0; y < frame.height; ++y)
    {
        for (int x = 0; x < frame.width; ++x)
        {
            // The image's rows run from the top.
            screen.pixels.push_back(frame.Pixel(x, frame.height - 1 - y));
        }
    }
    return screen;
}
