/*
 * Checks an SDL window and its renderer from the outside: how the window opens, what it reports
 * about its video driver, how queued SDL events come out of PumpEvents, and which pixels a frame
 * leaves behind. The tests work on the window and renderer that RenderFixture supplies. Frames are
 * judged by single pixels read back into memory, and once byte for byte against the PNG written to
 * disk.
 */
#include "RenderFixture.h"

#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Engine;

namespace
{

class Windows : public RenderFixture
{
};

TEST_F(Windows, OpensPortraitWithACoreContext)
{
    EXPECT_EQ(window->drawableSize(), glm::ivec2(540, 960));
    EXPECT_NE(window->glVersion().find("Core"), std::string::npos) << window->glVersion();
}

// The game tells a player without a display that nothing will be seen; that rests on the driver's name.
TEST_F(Windows, KnowsWhenItDrawsOffscreenWhereNoOneSeesIt)
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    ASSERT_NE(asked, nullptr) << "the fixture asks for a driver";
    EXPECT_EQ(window->videoDriver(), asked);
    // Computed from the variable, so the test holds under the offscreen driver and under others
    // alike.
    EXPECT_EQ(window->IsOffscreen(), std::string(asked) == "offscreen");
}

TEST_F(Windows, PumpEventsSummarisesQuitAndFocusAndHandsOnEveryRawEvent)
{
    // Drained before the listener is set; the exact list compared below would otherwise begin with
    // start-up events.
    window->PumpEvents(); // whatever the driver queued at start-up
    std::vector<Uint32> seen;
    window->SetEventListener([&](const SDL_Event& event) { seen.push_back(event.type); });
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    // SDL_PushEvent copies the event into the queue, so the same struct can be changed and pushed
    // again.
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    const WindowEvents events = window->PumpEvents();
    // The listener writes to a local vector by reference, so it is taken off before the last
    // PumpEvents and before that vector goes.
    window->SetEventListener(nullptr);

    EXPECT_TRUE(events.quitRequested);
    EXPECT_EQ(events.focusChanges, (std::vector<bool>{false, true}));
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_WINDOWEVENT, SDL_KEYDOWN, SDL_QUIT}));
    EXPECT_FALSE(window->PumpEvents().quitRequested) << "each event is reported once";
}

TEST_F(Windows, RendersIntoTheWindowAndSavesTheFrameAsPng)
{
    MakeCamera();
    MakeBox({0.0f, 0.0f, 0.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}));

    renderer->Render();
    const PixelImage frame = renderer->ReadPixels();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    EXPECT_EQ(Centre(frame), glm::u8vec4(255, 0, 0, 255));
    // The corner keeps the clear colour, so the red at the centre comes from the box and not from
    // a fill.
    EXPECT_EQ(frame.Pixel(0, 0), kClearPixel);

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "outpost-render-screenshot.png";
    ASSERT_TRUE(renderer->Screenshot(path));
    int width = 0;
    int height = 0;
    int channels = 0;
    // Four channels are requested so that stb returns RGBA whatever the file stores, the layout
    // the comparison with frame.rgba needs.
    unsigned char* png = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    EXPECT_TRUE(std::equal(frame.rgba.begin(), frame.rgba.end(), png)) << "the file holds the frame, top row first";
    stbi_image_free(png);
    std::filesystem::remove(path);
    window->SwapBuffers();
}

TEST_F(Windows, WithoutACameraOnlyScreenTextIsDrawnOverBlack)
{
    MakeBox({0.0f, 0.0f, 0.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}));

    const PixelImage frame = DrawFrame();

    EXPECT_EQ(Centre(frame), glm::u8vec4(0, 0, 0, 255));
}

} // namespace
