#include "flow/hero/HeroTestSupport.h"

#include "engine/render/PixelImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/UIManager.h"
#include "flow/UpgradeCard.h"
#include "harness/OffscreenFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Engine;

// The phone-sized portrait screen the cards must read on.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// How far a drawn pixel may be from the colour it was given (blending and rounding).
constexpr int kColourTolerance = 6;

// The pixel at a screen point of the UI (origin bottom-left); the image's rows run from the top.
glm::ivec4 At(const PixelImage& frame, glm::vec2 point)
{
    return glm::ivec4(frame.Pixel(static_cast<int>(point.x), frame.height - 1 - static_cast<int>(point.y)));
}

bool Near(glm::ivec4 pixel, glm::vec4 colour)
{
    const glm::ivec4 expected(glm::round(colour * 255.0f));
    for (int i = 0; i < 3; ++i)
    {
        if (std::abs(pixel[i] - expected[i]) > kColourTolerance)
        {
            return false;
        }
    }
    return true;
}

// The pixels of a rectangle brighter than the card's dark face in every channel: the drawn letters of a label.
int BrightPixels(const PixelImage& frame, const Rect& rect)
{
    int bright = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
    {
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x)
        {
            const glm::ivec4 p = At(frame, {x, y});
            bright += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
        }
    }
    return bright;
}

// The hero's cards drawn as a player first sees them on a phone: three cards, each with its picture in its
// colour and its label in large light letters on the dark card, over the dimmed level.
TEST(UpgradeCardsRender, TheHeroCardsShowTheirPicturesAndLabelsOnAPhoneScreen)
{
    OffscreenFrame offscreen(kWidth, kHeight);
    if (!offscreen.target)
    {
        GTEST_SKIP() << "no OpenGL context for render tests: " << offscreen.failure;
    }
    HeroGame game(OUTPOST_CONTENT_DIR);
    Input::SetScreenSize({kWidth, kHeight});
    game.game.LoadScene(1);
    game.game.StepFrames(3);
    game.TapScreen();
    UIManager::instance->ShowUpgrades(UpgradeMode::player);
    game.game.StepFrames(30);

    offscreen.renderer->Render(*offscreen.target);
    const PixelImage frame = offscreen.target->ReadPixels();

    for (int i = 1; i <= 3; ++i)
    {
        const std::string card = "HUD/Upgrades/Group/Card" + std::to_string(i);
        SCOPED_TRACE(card);
        const UpgradeCard* shown = game.Object(card).GetComponent<UpgradeCard>();
        ASSERT_TRUE(game.Object(card).activeSelf() && shown->settings() != nullptr);
        const Rect cardRect = game.Object(card).GetComponent<RectTransform>()->ScreenRect();
        const Rect picture = game.Object(card + "/Picture").GetComponent<RectTransform>()->ScreenRect();
        const Rect label = game.Object(card + "/Label").GetComponent<RectTransform>()->ScreenRect();

        EXPECT_GE(cardRect.width(), 0.8f * kWidth) << "a card spans most of the screen's width";
        EXPECT_GE(cardRect.height(), 0.15f * kHeight) << "a large tap target";
        EXPECT_TRUE(Near(At(frame, picture.center()), shown->settings()->GetSprite())) << "the picture's colour";
        const glm::vec2 face{(picture.max.x + label.min.x) * 0.5f, cardRect.min.y + 4.0f};
        EXPECT_TRUE(Near(At(frame, face), game.Object(card).GetComponent<Image>()->color())) << "the card's face";
        const int letters = BrightPixels(frame, label);
        EXPECT_GT(letters, 300) << "the label \"" << shown->settings()->GetName() << "\" is drawn large";
        EXPECT_LT(letters, label.width() * label.height() / 2) << "and as letters, not a light block";
    }
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

} // namespace
