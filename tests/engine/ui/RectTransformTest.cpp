/*
 * Interface layout is checked from the canvas scale factor down to the rectangles that elements
 * cover on screen. The scale tests call Canvas::ScaleFactor directly and need no scene. The layout
 * tests build a canvas with elements, set the screen size through Input and read ScreenRect in
 * pixels, with the origin at the lower left. ScreenRect follows a new screen size without a frame
 * in between, whereas ShortSideScaler changes the local scale and catches up in a later frame's
 * update.
 */
#include "UiFixture.h"

#include "engine/ui/ShortSideScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace
{

using RectLayout = UiFixture;

// Each edge may be off by a thousandth of a pixel, enough for rounding in the scale factor.
void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

TEST(CanvasScale, MatchesWidthOrHeightOnALogScale)
{
    struct Row
    {
        const char* name;
        glm::vec2 screen;
        float match;
        float expected;
    };
    const glm::vec2 reference = Canvas::kDefaultReferenceResolution;
    // The factor blends the logarithms of the two ratios. For the taller phone these are 1080 /
    // 1080 = 1 and 2400 / 1920 = 1.25, so halfway gives sqrt(1.25), about 1.118, where a plain
    // average would give 1.125. When both ratios are equal, the match value changes nothing.
    // Outside 0 to 1 it is clamped.
    for (const Row& row : {
             Row{"reference size", {1080, 1920}, 0.0f, 1.0f},
             Row{"half size, any match", {540, 960}, 0.7f, 0.5f},
             Row{"taller phone, match width", {1080, 2400}, 0.0f, 1.0f},
             Row{"taller phone, match height", {1080, 2400}, 1.0f, 1.25f},
             Row{"taller phone, halfway", {1080, 2400}, 0.5f, std::sqrt(1.25f)},
             Row{"match clamped above 1", {1080, 2400}, 3.0f, 1.25f},
         })
    {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(Canvas::ScaleFactor(row.screen, reference, row.match), row.expected, 1e-5f);
    }
}

TEST(CanvasScale, ExpandKeepsTheWholeReferenceRectangleOnAnyScreenShape)
{
    struct Row
    {
        const char* name;
        glm::vec2 screen;
        float expected;
    };
    const glm::vec2 reference = Canvas::kDefaultReferenceResolution;
    // Expand takes the smaller ratio. In landscape these are 1920 / 1080 = 1.78 and 1080 / 1920 =
    // 0.5625, so the height decides and the full reference height still fits.
    for (const Row& row : {
             Row{"portrait phone, the reference's shape", {540, 960}, 0.5f},
             Row{"taller phone: the width decides", {1080, 2400}, 1.0f},
             Row{"landscape: the height decides", {1920, 1080}, 0.5625f},
             Row{"square: the height decides", {800, 800}, 800.0f / 1920.0f},
         })
    {
        SCOPED_TRACE(row.name);
        // Both extremes are tried because in the other mode they would pick the width or the
        // height.
        for (const float match : {0.0f, 1.0f})
        {
            SCOPED_TRACE(match);
            const float factor = Canvas::ScaleFactor(row.screen, reference, ScreenMatchMode::Expand, match);
            EXPECT_NEAR(factor, row.expected, 1e-5f) << "the match setting does not count";
            EXPECT_LE(reference.x * factor, row.screen.x + 1e-3f) << "the reference width fits";
            EXPECT_LE(reference.y * factor, row.screen.y + 1e-3f) << "the reference height fits";
        }
    }
    EXPECT_NEAR(Canvas::ScaleFactor({1920, 1080}, reference, ScreenMatchMode::MatchWidthOrHeight, 0.0f), 1920.0f / 1080,
                1e-5f)
        << "the other mode still matches the width";
}

// A 380-unit element of a portrait layout keeps its share of the screen's short side (380 / 1080) on every
// screen shape, however the canvas scales.
TEST_F(RectLayout, AShortSideScalerKeepsTheElementsShareOfTheShortSide)
{
    struct Row
    {
        const char* name;
        glm::vec2 screen;
        ScreenMatchMode mode;
        float scale;
    };
    // The scale makes up for the difference between the short side's ratio and the canvas factor.
    // For the square, the short side gives 800 / 1080 = 0.741 and the canvas 800 / 1920 = 0.417,
    // and their quotient is 1.78. Matching the width in landscape makes the canvas factor too
    // large, so the scale drops below 1.
    for (const Row& row : {
             Row{"portrait phone", {540, 960}, ScreenMatchMode::Expand, 1.0f},
             Row{"landscape window", {1920, 1080}, ScreenMatchMode::Expand, 1.0f / 0.5625f},
             Row{"square window", {800, 800}, ScreenMatchMode::Expand, 1920.0f / 1080.0f},
             Row{"landscape, matching the width", {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5625f},
         })
    {
        SCOPED_TRACE(row.name);
        Restart();
        // Set before the scaler is added, since the first scale is worked out as soon as the
        // component is enabled.
        Input::SetScreenSize(row.screen);
        GameObject* canvas = MakeCanvas("Canvas");
        canvas->GetComponent<Canvas>()->SetScreenMatchMode(row.mode);
        RectTransform* stick = MakeElement("Stick", canvas, {500, 300}, {380, 380});
        // The pivot is the fixed point of the scaling. On the lower edge it keeps that edge at 300
        // units, which is 150 px on the portrait phone, however much the element grows.
        stick->SetPivot({0.5f, 0.0f});
        stick->gameObject().AddComponent<ShortSideScaler>();

        EXPECT_NEAR(stick->transform().localScale().x, row.scale, 1e-4f) << "applied when enabled";
        EXPECT_NEAR(stick->ScreenRect().width() / std::min(row.screen.x, row.screen.y), 380.0f / 1080.0f, 1e-4f);
        const float factor = canvas->GetComponent<Canvas>()->scaleFactor();
        EXPECT_NEAR(stick->ScreenRect().min.y, 300.0f * factor, 1e-3f) << "it grows about its pivot, its lower edge";

        // Swapping the sides keeps the short side but changes the canvas factor, from 0.5 to
        // 0.28125 for the first row, so the old local scale no longer fits.
        Input::SetScreenSize({row.screen.y, row.screen.x});
        // The scaler adjusts in its update, so the check needs a frame here, unlike the one after
        // enabling.
        Step();
        EXPECT_NEAR(stick->ScreenRect().width() / std::min(row.screen.x, row.screen.y), 380.0f / 1080.0f, 1e-4f)
            << "followed after the window turns, once the frame's updates have run";
    }
}

// Each row is a direct child of the canvas, laid out on a 540×960 screen (canvas 1080×1920 units at 0.5 px per
// unit) and on a 1080×2400 one (canvas 1080×2400 units at 1 px per unit), matching width.
TEST_F(RectLayout, ScreenRectangleFollowsAnchorsPivotAndScale)
{
    struct Row
    {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect onSmallScreen, onTallScreen;
    };
    // The size is the span between the anchors plus sizeDelta, and the pivot point lies at
    // anchoredPosition from the anchors. Stretched on the small screen: 1080 - 100 = 980 units
    // wide, from 50 to 1030, times 0.5 gives 25 to 515 px. With both anchors in one point the span
    // is zero and sizeDelta is the size itself.
    const std::vector<Row> rows{
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         Rect{{220, 455}, {320, 505}},
         Rect{{440, 1150}, {640, 1250}}},
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 40},
         {200, 100},
         Rect{{10, 20}, {110, 70}},
         Rect{{20, 40}, {220, 140}}},
        {"upper-right corner, pushed in",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -40},
         {200, 100},
         Rect{{430, 890}, {530, 940}},
         Rect{{860, 2260}, {1060, 2360}}},
        {"bottom strip across the width",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 0},
         {0, 300},
         Rect{{0, 0}, {540, 150}},
         Rect{{0, 0}, {1080, 300}}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         Rect{{25, 50}, {515, 910}},
         Rect{{50, 100}, {1030, 2300}}},
        {"pivot at its upper-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {100, 0},
         {200, 100},
         Rect{{320, 430}, {420, 480}},
         Rect{{640, 1100}, {840, 1200}}},
    };
    GameObject* canvas = MakeCanvas("Canvas");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        RectTransform* rect = MakeElement(row.name, canvas, {0, 0}, {0, 0});
        rect->SetAnchors(row.anchorMin, row.anchorMax);
        rect->SetPivot(row.pivot);
        rect->SetAnchoredPosition(row.anchoredPosition);
        rect->SetSizeDelta(row.sizeDelta);

        // Both sizes are read from the same element without a frame between them, so a rectangle
        // kept from the first size would fail the second check.
        Input::SetScreenSize({540, 960});
        ExpectRect(rect->ScreenRect(), row.onSmallScreen);
        Input::SetScreenSize({1080, 2400});
        ExpectRect(rect->ScreenRect(), row.onTallScreen);
    }
}

TEST_F(RectLayout, ParentsScaleAndPassThroughObjectsCarryDown)
{
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeElement("Panel", canvas, {0, 0}, {400, 400});
    panel->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    // The scale acts about the panel's centre: 400 units become 200 px around (540, 960), and
    // everything below shrinks with it.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // A plain object between the panel and the badge takes the panel's rectangle.
    GameObject* group = scene().CreateGameObject("Group", &panel->transform());
    RectTransform* badge = MakeElement("Badge", group, {0, 0}, {100, 100});
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});

    ExpectRect(panel->ScreenRect(), Rect{{440, 860}, {640, 1060}});
    // The badge hangs by its upper-right corner on the panel's, and its 100 units cover 50 px.
    ExpectRect(badge->ScreenRect(), Rect{{590, 1010}, {640, 1060}});
    EXPECT_EQ(badge->pixelsPerUnit(), glm::vec2(0.5f));
    // The size in the element's own units leaves out the scale inherited from the panel.
    EXPECT_EQ(badge->rectSize(), glm::vec2(100.0f));

    // Local positions are pivot to parent pivot, in the parent's units, as a Transform's would be.
    EXPECT_NEAR(badge->localPosition().x, 200.0f, 1e-4f);
    EXPECT_NEAR(badge->localPosition().y, 200.0f, 1e-4f);
    // Puts the badge's pivot on the panel's centre. Its anchor is the corner 200 units away in
    // both directions, so anchoredPosition has to become -200.
    badge->SetLocalPosition({0, 0});
    EXPECT_NEAR(badge->anchoredPosition().x, -200.0f, 1e-4f);
    ExpectRect(badge->ScreenRect(), Rect{{490, 910}, {540, 960}});

    // The canvas follows the screen whatever its own rectangle says.
    canvas->GetComponent<RectTransform>()->SetSizeDelta({10, 10});
    ExpectRect(canvas->GetComponent<RectTransform>()->ScreenRect(), Rect{{0, 0}, {1080, 1920}});
}

} // namespace
