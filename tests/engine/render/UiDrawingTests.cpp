/*
 * Draws small canvases offscreen and checks the resulting pixels, from image fills and draw order
 * to hiding, fading, sliders, disabled controls, models on a canvas and text. A test builds a
 * canvas, adds elements by their lower-left and upper-right corners, calls DrawFrame and then
 * either probes single pixels or takes the bounding box of all that differs from the clear colour.
 * Rectangles are half-open in pixels: one from x 10 to 70 covers columns 10 to 69. Tests that loop
 * over rows destroy the canvas after each row, because the scene lives for the whole test and
 * leftovers would show in the next frame.
 */
#include "UiDrawingFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Channels of 0 and 1 become exactly 0 and 255 in 8 bits, so opaque elements can be compared with
// these pixels for equality.
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::u8vec4 kRedPixel{255, 0, 0, 255};
constexpr glm::u8vec4 kGreenPixel{0, 255, 0, 255};

// Where pixels differ from the background, in screen pixels (y up from the bottom row).
struct Ink
{
    // The bounds start inverted so that the first differing pixel replaces all four. They are
    // inclusive, and mean something only when count is above 0.
    int minX = INT_MAX;
    int minY = INT_MAX;
    int maxX = INT_MIN;
    int maxY = INT_MIN;
    int count = 0;
};

// Canvases whose reference resolution is the screen's own unless a test says otherwise, so canvas units are
// pixels.
class UiDrawing : public UiDrawingFixture
{
protected:
    static Scene& scene() { return SceneManager::activeScene(); }

    // Makes a canvas at the scene root. The reference resolution sets the size of a canvas unit:
    // 90x160 gives one pixel per unit, 180x320 half a pixel.
    static GameObject* MakeCanvas(const std::string& name, int sortOrder = 0,
                                  glm::vec2 reference = glm::vec2(kWidth, kHeight))
    {
        GameObject* object = scene().CreateGameObject(name);
        object->AddComponent<RectTransform>();
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetReferenceResolution(reference);
        canvas->SetSortOrder(sortOrder);
        return object;
    }

    // An element from `min` to `max` in the parent's units, measured from its lower-left corner.
    static RectTransform* MakeElement(const std::string& name, GameObject* parent, glm::vec2 min, glm::vec2 max)
    {
        GameObject* object = scene().CreateGameObject(name, &parent->transform());
        auto* rect = object->AddComponent<RectTransform>();
        // With both anchors and the pivot at the lower-left corner, the anchored position is that
        // corner and the size delta is the plain size: {10, 40} to {70, 120} gives position (10,
        // 40) and size (60, 80). A test that changes the anchors later also changes what these two
        // values mean.
        rect->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect->SetPivot(glm::vec2(0.0f));
        rect->SetAnchoredPosition(min);
        rect->SetSizeDelta(max - min);
        return rect;
    }

    static Image* MakeImage(const std::string& name, GameObject* parent, glm::vec2 min, glm::vec2 max, glm::vec4 colour)
    {
        auto* image = MakeElement(name, parent, min, max)->gameObject().AddComponent<Image>();
        image->SetColor(colour);
        return image;
    }

    static glm::u8vec4 At(const ScreenPixels& frame, int x, int y) { return frame.At(x, y); }

    // Scans the whole frame and counts any pixel not exactly equal to the clear colour, so even a
    // faint blended edge is ink.
    static Ink InkOf(const ScreenPixels& frame)
    {
        Ink ink;
        for (int y = 0; y < frame.height; ++y)
        {
            for (int x = 0; x < frame.width; ++x)
            {
                if (At(frame, x, y) != kClearPixel)
                {
                    ink = {std::min(ink.minX, x), std::min(ink.minY, y), std::max(ink.maxX, x), std::max(ink.maxY, y),
                           ink.count + 1};
                }
            }
        }
        return ink;
    }
};

TEST_F(UiDrawing, AnImageCoversOnlyTheFilledPartOfItsRectangle)
{
    struct Probe
    {
        int x;
        int y;
        bool filled;
    };
    struct Row
    {
        const char* name;
        FillMethod method;
        float amount;
        // Probes sit on both sides of the fill's edge. Half of the 60 columns ends at x 39, a
        // quarter of the 80 rows at y 59. The radial probes lie in the quadrants around (40, 80),
        // a little off the dividing lines. Without a fill method the amount of 0.3 must have no
        // effect.
        std::vector<Probe> probes;
    };
    // The image spans x 10..70 and y 40..120: centre (40, 80).
    const Row rows[] = {
        {"no fill method: whole",
         FillMethod::None,
         0.3f,
         {{10, 40, true}, {69, 119, true}, {9, 80, false}, {70, 80, false}}},
        {"horizontal half: the left half",
         FillMethod::Horizontal,
         0.5f,
         {{10, 80, true}, {39, 40, true}, {39, 119, true}, {40, 80, false}, {69, 80, false}}},
        {"vertical quarter: the bottom",
         FillMethod::Vertical,
         0.25f,
         {{10, 40, true}, {69, 59, true}, {40, 60, false}, {40, 119, false}}},
        {"radial quarter: clockwise from the top, the upper right",
         FillMethod::Radial360,
         0.25f,
         {{41, 81, true}, {68, 118, true}, {68, 82, true}, {38, 100, false}, {50, 60, false}, {20, 60, false}}},
        {"radial three quarters: all but the upper left",
         FillMethod::Radial360,
         0.75f,
         {{68, 118, true}, {60, 42, true}, {12, 42, true}, {12, 78, true}, {20, 110, false}, {38, 118, false}}},
        {"horizontal empty: nothing", FillMethod::Horizontal, 0.0f, {{10, 40, false}, {40, 80, false}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject* canvas = MakeCanvas("Canvas");
        Image* image = MakeImage("Bar", canvas, {10, 40}, {70, 120}, kRed);
        image->SetFillMethod(row.method);
        image->SetFillAmount(row.amount);

        const ScreenPixels frame = DrawFrame();
        for (const Probe& probe : row.probes)
        {
            EXPECT_EQ(At(frame, probe.x, probe.y), probe.filled ? kRedPixel : kClearPixel)
                << "at (" << probe.x << ", " << probe.y << ")";
        }
        Destroy(canvas);
    }
}

TEST_F(UiDrawing, LaterSiblingsDrawOverEarlierOnesAndHigherSortOrdersOverLowerOnes)
{
    GameObject* canvas = MakeCanvas("Canvas");
    // The two images overlap in 30..50 on both axes, so (40, 40) tells which is on top while (20,
    // 20) and (60, 60) belong to one image each.
    Image* red = MakeImage("Red", canvas, {10, 10}, {50, 50}, kRed);
    MakeImage("Green", canvas, {30, 30}, {70, 70}, kGreen);

    ScreenPixels frame = DrawFrame();
    EXPECT_EQ(At(frame, 40, 40), kGreenPixel) << "the later sibling on top";
    EXPECT_EQ(At(frame, 20, 20), kRedPixel);
    EXPECT_EQ(At(frame, 60, 60), kGreenPixel);

    red->transform().SetAsLastSibling();
    frame = DrawFrame();
    EXPECT_EQ(At(frame, 40, 40), kRedPixel);

    // A child draws over its parent; a canvas of a higher sort order over everything of a lower one, even when
    // it was made first.
    GameObject* overlay = MakeCanvas("Overlay", 5);
    MakeImage("Blue", overlay, {35, 35}, {45, 45}, {0.0f, 0.0f, 1.0f, 1.0f});
    // Placed in the red image's own units, so it covers screen pixels 10..13 on both axes: (11,
    // 11) shows the child and (15, 15) the parent.
    MakeImage("Dot", &red->gameObject(), {0, 0}, {4, 4}, kGreen);
    // Raised from 0 to 1, the canvas still lies below the overlay's 5, so blue stays on top.
    canvas->GetComponent<Canvas>()->SetSortOrder(1);
    frame = DrawFrame();
    EXPECT_EQ(At(frame, 40, 40), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(At(frame, 11, 11), kGreenPixel);
    EXPECT_EQ(At(frame, 15, 15), kRedPixel);
}

TEST_F(UiDrawing, WhatIsHiddenOrFadedOutDrawsNothing)
{
    struct Row
    {
        const char* name;
        void (*hide)(GameObject* canvas, GameObject* panel, Image* image);
        // False where only the image is hidden. A label beside it would go on drawing and the
        // count could not drop to 0, so those rows get none.
        bool hidesTheLabelToo;
    };
    const Row rows[] = {
        {"canvas group at alpha 0",
         [](GameObject*, GameObject* panel, Image*) { panel->AddComponent<CanvasGroup>()->SetAlpha(0.0f); }, true},
        {"inactive parent", [](GameObject*, GameObject* panel, Image*) { panel->SetActive(false); }, true},
        {"disabled canvas",
         [](GameObject* canvas, GameObject*, Image*) { canvas->GetComponent<Canvas>()->SetEnabled(false); }, true},
        {"disabled image", [](GameObject*, GameObject*, Image* image) { image->SetEnabled(false); }, false},
        {"transparent colour", [](GameObject*, GameObject*, Image* image) { image->SetAlpha(0.0f); }, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* panel = &MakeElement("Panel", canvas, {0, 0}, {90, 160})->gameObject();
        Image* image = MakeImage("Fill", panel, {10, 10}, {80, 150}, kRed);
        if (row.hidesTheLabelToo)
        {
            auto* label = MakeElement("Label", panel, {10, 10}, {80, 150})->gameObject().AddComponent<Text>();
            label->SetText("Hi");
        }
        // Without ink beforehand, the zero count after hiding would prove nothing.
        ASSERT_GT(InkOf(DrawFrame()).count, 0) << "shown before";

        row.hide(canvas, panel, image);
        EXPECT_EQ(InkOf(DrawFrame()).count, 0);
        Destroy(canvas);
    }
}

TEST_F(UiDrawing, CanvasGroupAlphaMultipliesTheColour)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = &MakeElement("Panel", canvas, {0, 0}, {90, 160})->gameObject();
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* image = MakeImage("Fill", panel, {10, 10}, {80, 150}, {1.0f, 1.0f, 1.0f, 0.5f});

    // A quarter of white over the clear colour (0, 51, 102).
    const glm::u8vec4 pixel = At(DrawFrame(), 40, 40);
    // The alphas multiply to 0.5 * 0.5 = 0.25. Red is 255 * 0.25, about 64; green adds 51 * 0.75
    // for 102, and blue 102 * 0.75 for about 140. The tolerance of 1 absorbs rounding.
    EXPECT_NEAR(pixel.r, 64, 1);
    EXPECT_NEAR(pixel.g, 102, 1);
    EXPECT_NEAR(pixel.b, 140, 1);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.25f);
}

TEST_F(UiDrawing, ASliderShowsItsValueThroughItsFillImage)
{
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* bar = MakeElement("Health", canvas, {10, 70}, {90, 90});
    auto* slider = bar->gameObject().AddComponent<Slider>();
    RectTransform* fill = MakeElement("Fill", &bar->gameObject(), {0, 0}, {0, 0});
    // Stretched anchors with a size delta of zero make the fill exactly as large as the bar, which
    // leaves its visible width to the slider's value.
    fill->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill->gameObject().AddComponent<Image>()->SetColor(kGreen);
    slider->SetFillRect(fill);
    slider->SetValue(0.25f);

    const ScreenPixels frame = DrawFrame();
    // A quarter of the 80 pixels from x = 10.
    EXPECT_EQ(At(frame, 10, 80), kGreenPixel);
    // 0.25 * 80 = 20 columns, so 29 is the last one filled. The bar's top row is 89, which leaves
    // (29, 90) clear.
    EXPECT_EQ(At(frame, 29, 80), kGreenPixel);
    EXPECT_EQ(At(frame, 30, 80), kClearPixel);
    EXPECT_EQ(At(frame, 29, 90), kClearPixel);
}

TEST_F(UiDrawing, AControlThatTakesNoTapsShowsItByADarkerImage)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = &MakeElement("Panel", canvas, {0, 0}, {90, 160})->gameObject();
    Image* image = MakeImage("Unlock", panel, {10, 10}, {80, 150}, kRed);
    auto* button = image->gameObject().AddComponent<Button>();
    // A child of the button's image, at screen pixels 30..39 on both axes, clear of the probe at
    // (40, 80).
    MakeImage("Icon", &image->gameObject(), {20, 20}, {30, 30}, kGreen);
    EXPECT_EQ(At(DrawFrame(), 40, 80), kRedPixel);

    button->SetInteractable(false);
    ScreenPixels frame = DrawFrame();
    EXPECT_NEAR(At(frame, 40, 80).r, 128, 1);
    EXPECT_EQ(At(frame, 35, 35), kGreenPixel) << "only the control's own image darkens";

    // A canvas group that takes the taps away does the same.
    button->SetInteractable(true);
    panel->AddComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_NEAR(At(DrawFrame(), 40, 80).r, 128, 1);
}

TEST_F(UiDrawing, AModelOnACanvasDrawsAtItsRectangleInTheUiOrderAndNeverInTheScene)
{
    // The canvas stands in front of the camera: drawn by the scene, the model would be a 20 m box 30 m ahead,
    // filling most of the frame.
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->transform().SetPosition({0.0f, 0.0f, 30.0f});
    // A point at (45, 80) where 1 m is 20 pixels, and a 1 m box half a metre to its right: x 45..65, y 70..90.
    RectTransform* point = MakeElement("Point", canvas, {45, 80}, {45, 80});
    point->transform().SetLocalScale(glm::vec3(20.0f));
    GameObject* model = scene().CreateGameObject("Model", &point->transform());
    model->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    auto* box = model->AddComponent<MeshRenderer>();
    box->SetMesh(PrimitiveMeshes::Box());
    // Lit: the face the player sees is the one towards the light behind the player; a box seen from inside
    // (its near faces culled) would show ambient light only, about 115.
    box->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Lit, kRed));
    // The exact shade depends on the light, so this asks only for a pure red well above the
    // ambient level.
    const auto lit = [](glm::u8vec4 pixel) { return pixel.r > 200 && pixel.g == 0 && pixel.b == 0; };

    ScreenPixels frame = DrawFrame();
    // Bounds that fit the box exactly also show that the scene pass drew no second, larger copy of
    // it.
    const Ink ink = InkOf(frame);
    EXPECT_TRUE(lit(At(frame, 55, 80))) << ::testing::PrintToString(At(frame, 55, 80));
    // Centred on the point itself, the box would span x 35..55 and cover this pixel.
    EXPECT_EQ(At(frame, 40, 80), kClearPixel) << "the box is placed by its own position below the point";
    EXPECT_EQ(ink.minX, 45);
    EXPECT_EQ(ink.maxX, 64);
    EXPECT_EQ(ink.minY, 70);
    EXPECT_EQ(ink.maxY, 89);

    // UI before the model lies under it, UI after covers it.
    Image* backdrop = MakeImage("Backdrop", canvas, {0, 0}, {90, 160}, kGreen);
    // New elements are added as last siblings, so the backdrop has to be moved to the front of the
    // order to lie under the model. The cover stays last and hides the box from x 60 on, which
    // leaves 55 as the probe for the box and 62 for the cover.
    backdrop->transform().SetAsFirstSibling();
    MakeImage("Cover", canvas, {60, 0}, {90, 160}, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    frame = DrawFrame();
    EXPECT_TRUE(lit(At(frame, 55, 80))) << ::testing::PrintToString(At(frame, 55, 80));
    EXPECT_EQ(At(frame, 20, 80), kGreenPixel);
    EXPECT_EQ(At(frame, 62, 80), glm::u8vec4(0, 0, 255, 255));

    // A hidden branch hides its model too.
    point->gameObject().SetActive(false);
    EXPECT_EQ(At(DrawFrame(), 55, 80), kGreenPixel);
}

class UiTextDrawing : public UiDrawing
{
protected:
    // GTEST_SKIP in the base SetUp returns from that function only, so control comes back here
    // even when there is no GL context. IsSkipped keeps the font from being asked for in that
    // case.
    void SetUp() override
    {
        UiDrawing::SetUp();
        if (!IsSkipped() && !Font::Default())
        {
            GTEST_SKIP() << "the DejaVu font is not installed (package fonts-dejavu-core)";
        }
    }

    Text* MakeText(GameObject* canvas, glm::vec2 min, glm::vec2 max, TextAlignment alignment, float fontSize)
    {
        auto* text = MakeElement("Label", canvas, min, max)->gameObject().AddComponent<Text>();
        // Default words for the layout tests. They have no descenders, and a caller may replace
        // them.
        text->SetText("Wave 12");
        text->SetAlignment(alignment);
        text->SetFontSize(fontSize);
        return text;
    }
};

TEST_F(UiTextDrawing, ATextInksInsideItsRectangleWhereItsAlignmentPutsIt)
{
    struct Row
    {
        const char* name;
        TextAlignment alignment;
        // Which edges of the rectangle the ink must reach (to within a few pixels of side bearing).
        bool left;
        bool right;
        bool top;
        bool bottom;
    };
    const Row rows[] = {
        {"upper left", TextAlignment::UpperLeft, true, false, true, false},
        {"lower right", TextAlignment::LowerRight, false, true, false, true},
        {"middle centre", TextAlignment::MiddleCenter, false, false, false, false},
    };
    const glm::vec2 min(5, 30);
    // With y up, the top edge is the larger value. For this rectangle, ink touches the left edge
    // at x 8 or less, the right at 81 or more, the top at y 125 or more and the bottom at 35 or
    // less.
    const glm::vec2 max(85, 130);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject* canvas = MakeCanvas("Canvas");
        MakeText(canvas, min, max, row.alignment, 16.0f)->SetColor(kGreen);

        const Ink ink = InkOf(DrawFrame());
        // Asserted before the bounds are used: on an empty frame they are still inverted, and
        // subtracting them would overflow.
        ASSERT_GT(ink.count, 40);
        EXPECT_GE(ink.minX, min.x);
        EXPECT_LT(ink.maxX, max.x);
        EXPECT_GE(ink.minY, min.y);
        EXPECT_LT(ink.maxY, max.y);
        EXPECT_LE(ink.maxY - ink.minY + 1, 16) << "no taller than the font size";
        EXPECT_GT(ink.maxY - ink.minY + 1, 8);
        if (row.left)
        {
            EXPECT_LE(ink.minX, min.x + 3);
        }
        if (row.right)
        {
            EXPECT_GE(ink.maxX, max.x - 4);
        }
        if (row.top)
        {
            EXPECT_GE(ink.maxY, max.y - 5);
        }
        if (row.bottom)
        {
            EXPECT_LE(ink.minY, min.y + 5);
        }
        if (row.alignment == TextAlignment::MiddleCenter)
        {
            EXPECT_NEAR((ink.minX + ink.maxX) / 2.0f, (min.x + max.x) / 2.0f, 2.0f);
            EXPECT_NEAR((ink.minY + ink.maxY) / 2.0f, (min.y + max.y) / 2.0f, 3.0f);
        }
        Destroy(canvas);
    }
}

TEST_F(UiTextDrawing, TheFontSizeScalesWithTheCanvasScaleFactor)
{
    // Authored for a screen twice as large: canvas units are half a pixel.
    GameObject* canvas = MakeCanvas("Canvas", 0, glm::vec2(kWidth * 2, kHeight * 2));
    // 32 units at half a pixel each come to 16 pixels, the size used on the second canvas, and
    // 180x320 units cover the same 90x160 pixels.
    MakeText(canvas, {0, 0}, {180, 320}, TextAlignment::MiddleCenter, 32.0f);
    const Ink half = InkOf(DrawFrame());
    Destroy(canvas);

    canvas = MakeCanvas("Canvas");
    MakeText(canvas, {0, 0}, {90, 160}, TextAlignment::MiddleCenter, 16.0f);
    const Ink same = InkOf(DrawFrame());

    ASSERT_GT(same.count, 40);
    // Extents are compared rather than positions, with room for a pixel of rounding in the glyph
    // edges.
    EXPECT_NEAR(half.maxX - half.minX, same.maxX - same.minX, 1.0f);
    EXPECT_NEAR(half.maxY - half.minY, same.maxY - same.minY, 1.0f);
    EXPECT_NEAR(half.count, same.count, same.count / 10);
}

} // namespace

// A text too long for the string's own small buffer is drawn from its own letters: its first word inks exactly
// as that word alone does.
TEST_F(UiTextDrawing, ALongTextDrawsItsOwnLetters)
{
    const glm::vec2 min(2, 100);
    const glm::vec2 max(88, 130);
    std::vector<ScreenPixels> frames;
    // Both texts start with the same word at the same upper-left corner, and only the second is
    // long. The frames are kept as pixel copies, so they outlast their canvases.
    for (const char* words : {"Wave", "Wave of the last level of the zone"})
    {
        GameObject* canvas = MakeCanvas("Canvas");
        Text* text = MakeText(canvas, min, max, TextAlignment::UpperLeft, 12.0f);
        text->SetText(words);
        text->SetColor(kGreen);
        frames.push_back(DrawFrame());
        Destroy(canvas);
    }

    // Canvas units are pixels here, so the measured width added to the left edge gives the column
    // where the word ends. Stopping there keeps the second word out of the comparison. The rows
    // run over the full height, so ink below the word in only one frame would fail too.
    const int wordEnd = static_cast<int>(min.x + Font::Default()->Measure("Wave", 12.0f).x);
    int inked = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
    {
        for (int x = static_cast<int>(min.x); x < wordEnd; ++x)
        {
            ASSERT_EQ(At(frames[1], x, y), At(frames[0], x, y)) << "at " << x << ", " << y;
            // Two blank frames would also compare equal; counting the word's ink rules that out.
            inked += At(frames[0], x, y) != kClearPixel ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 20) << "the word is drawn";
}
