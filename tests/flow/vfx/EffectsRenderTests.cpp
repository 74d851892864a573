/*
 * Draws three frames' worth of the loaded effects scene into a small offscreen target, reads the
 * pixels back and counts them by colour, so the check depends on rough areas of colour and not on
 * an exact image.
 */
#include "EffectsTestSupport.h"

#include "engine/render/PixelImage.h"
#include "harness/OffscreenFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Engine;

// The effects scene drawn as a player first sees it: mostly ground, the blue player in the lower half and
// the orange dummy in the upper half.
TEST(EffectsRender, TheEffectsSceneShowsTheGroundThePlayerAndTheDummy)
{
    OffscreenFrame offscreen(90, 160);
    if (!offscreen.target)
    {
        GTEST_SKIP() << "no OpenGL context for render tests: " << offscreen.failure;
    }
    EffectsGame game;
    game->LoadScene(2);
    game->StepFrames(3);

    offscreen.renderer->Render(*offscreen.target);
    const PixelImage frame = offscreen.target->ReadPixels();

    int ground = 0;
    int blueBelowMiddle = 0;
    int orangeAboveMiddle = 0;
    for (int y = 0; y < frame.height; ++y)
    {
        for (int x = 0; x < frame.width; ++x)
        {
            const glm::ivec4 p(frame.Pixel(x, y));
            ground += p.g > p.r && p.g > p.b ? 1 : 0;
            // Row 0 is the top of the image, so a larger y is lower on screen. The margins keep
            // greys out: (100, 120, 170) counts as blue, while (100, 120, 150) is only 50 above
            // red and does not.
            blueBelowMiddle += y > frame.height / 2 && p.b > p.r + 60 && p.b > p.g + 20 ? 1 : 0;
            orangeAboveMiddle += y < frame.height / 2 && p.r > p.g + 30 && p.g > p.b + 30 ? 1 : 0;
        }
    }
    const int pixels = frame.width * frame.height;
    EXPECT_GT(ground, pixels / 2) << "the ground fills most of the view";
    EXPECT_GT(blueBelowMiddle, 20) << "the player stands in the lower half";
    EXPECT_GT(orangeAboveMiddle, 10) << "the dummy stands ahead of it";
    EXPECT_TRUE(game->errors().empty()) << game->errors().front();
}

} // namespace
