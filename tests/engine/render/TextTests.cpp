/*
 * Tests text in two stages: first as numbers from measuring and laying out, then as pixels of
 * screen and world text drawn offscreen. The drawing tests compare a frame with the clear colour,
 * reduce the differing pixels to a rectangle and a count, and hold those against the measured size
 * or the frame's centre. Both fixtures skip their tests when the default font can't be loaded, so
 * the test bodies use it without a check.
 */
#include "RenderFixture.h"

#include "engine/render/Font.h"
#include "engine/render/WorldText.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

using namespace Engine;

namespace
{

// The smallest rectangle holding every pixel that differs from the clear colour.
struct Bounds
{
    // The edges start inside out so that the first differing pixel sets all four. They mean
    // nothing while count is 0.
    int minX = INT_MAX;
    int minY = INT_MAX;
    int maxX = INT_MIN;
    int maxY = INT_MIN;
    int count = 0;
};

Bounds InkBounds(const PixelImage& frame, glm::u8vec4 background)
{
    Bounds bounds;
    for (int y = 0; y < frame.height; ++y)
    {
        for (int x = 0; x < frame.width; ++x)
        {
            if (frame.Pixel(x, y) != background)
            {
                // The new values are all computed from the old bounds before the assignment. The
                // edges are inclusive pixel positions.
                bounds = {std::min(bounds.minX, x), std::min(bounds.minY, y), std::max(bounds.maxX, x),
                          std::max(bounds.maxY, y), bounds.count + 1};
            }
        }
    }
    return bounds;
}

class FontLayout : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        font = Font::Default();
        if (!font)
        {
            GTEST_SKIP() << "the DejaVu font is not installed (package fonts-dejavu-core)";
        }
    }

    std::shared_ptr<Font> font;
};

TEST_F(FontLayout, MeasuredWidthGrowsWithSizeAndHeightIsTheSize)
{
    const glm::vec2 small = font->Measure("Hello", 10.0f);
    const glm::vec2 large = font->Measure("Hello", 30.0f);

    EXPECT_GT(small.x, 10.0f);
    // Width scales linearly with size, so three times the size gives three times the width.
    EXPECT_FLOAT_EQ(large.x, small.x * 3.0f);
    EXPECT_EQ(small.y, 10.0f);
    // Empty text has no width but still takes up the height of a line.
    EXPECT_EQ(font->Measure("", 10.0f), glm::vec2(0.0f, 10.0f));
}

TEST_F(FontLayout, GlyphsStayInsideTheMeasuredLine)
{
    const float size = 48.0f;
    const glm::vec2 extent = font->Measure("Agy!", size);
    // The text mixes a capital with letters that hang below the baseline, so it uses most of the
    // line's height. One unit of slack on each side allows for edges that reach slightly past the
    // measured box.
    const std::vector<GlyphQuad> glyphs = font->Layout("Agy!", size);

    ASSERT_EQ(glyphs.size(), 4u);
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GE(glyphs[i].min.x, -1.0f);
        EXPECT_LE(glyphs[i].max.x, extent.x + 1.0f);
        EXPECT_GE(glyphs[i].min.y, -1.0f);
        EXPECT_LE(glyphs[i].max.y, size + 1.0f);
        EXPECT_LT(glyphs[i].uvMin.x, glyphs[i].uvMax.x);
        EXPECT_LT(glyphs[i].uvMin.y, glyphs[i].uvMax.y);
        if (i > 0)
        {
            EXPECT_GT(glyphs[i].min.x, glyphs[i - 1].min.x) << "left to right";
        }
    }
}

TEST_F(FontLayout, SpacesAdvanceWithoutAGlyphAndUnknownCharactersShowAsQuestionMarks)
{
    // The space makes no quad, so only two come back; the next line shows that it still moves the
    // following letter along.
    EXPECT_EQ(font->Layout("a b", 20.0f).size(), 2u);
    EXPECT_GT(font->Measure("a b", 20.0f).x, font->Measure("ab", 20.0f).x);
    // "é" is two bytes of UTF-8 but one character.
    EXPECT_EQ(font->Measure("caf\xC3\xA9", 20.0f), font->Measure("caf?", 20.0f));
    // Five bytes must give four quads. Decoding byte by byte would show two question marks and
    // give five.
    EXPECT_EQ(font->Layout("caf\xC3\xA9", 20.0f).size(), 4u);
}

TEST_F(FontLayout, AMissingOrInvalidFontFileIsALoggedErrorNamingThePath)
{
    EXPECT_EQ(Font::Load("/nonexistent/Nothing.ttf"), nullptr);
    EXPECT_EQ(ErrorsContaining("/nonexistent/Nothing.ttf"), 1);

    const std::filesystem::path notAFont = std::filesystem::temp_directory_path() / "outpost-not-a-font.ttf";
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before Load opens it.
    std::ofstream(notAFont) << "plain text, no tables";
    EXPECT_EQ(Font::Load(notAFont), nullptr);
    EXPECT_EQ(ErrorsContaining(notAFont.string() + " is not a TrueType font"), 1);
    std::filesystem::remove(notAFont);
}

class TextDrawing : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // GTEST_SKIP in the base SetUp returns only from that function, so this one carries on and
        // has to ask whether the test was already skipped.
        if (!IsSkipped() && !Font::Default())
        {
            GTEST_SKIP() << "the DejaVu font is not installed (package fonts-dejavu-core)";
        }
    }
};

TEST_F(TextDrawing, ScreenTextInksOnlyTheBoxItWasMeasuredFor)
{
    MakeCamera();
    const glm::vec2 topLeft(10.0f, 20.0f);
    const float size = 24.0f;
    const glm::vec2 extent = Font::Default()->Measure("Hello", size);

    // The text is only queued here; the next rendered frame draws it.
    renderer->DrawScreenText("Hello", topLeft, size, glm::vec4(1.0f));
    const PixelImage frame = DrawFrame();

    const Bounds ink = InkBounds(frame, kClearPixel);
    EXPECT_GT(ink.count, 60) << "the five letters leave ink";
    EXPECT_GE(ink.minX, topLeft.x - 1.0f);
    EXPECT_LE(ink.maxX, topLeft.x + extent.x + 1.0f);
    EXPECT_GE(ink.minY, topLeft.y - 1.0f);
    EXPECT_LE(ink.maxY, topLeft.y + size + 1.0f);
    // "H" starts at the left edge and is as tall as capitals: most of the line.
    EXPECT_LE(ink.minX, topLeft.x + 4.0f);
    // The ink must be more than 14.4 pixels high for a size of 24.
    EXPECT_GT(ink.maxY - ink.minY, size * 0.6f);

    // Rendering used up the queue, so a second frame without a new call shows only the clear
    // colour.
    EXPECT_EQ(InkBounds(DrawFrame(), kClearPixel).count, 0) << "queued text lasts one frame";
}

TEST_F(TextDrawing, WorldTextIsCentredOnItsObjectAndScalesWithIt)
{
    MakeCamera();
    auto* label = scene().CreateGameObject("Damage")->AddComponent<WorldText>();
    label->text = "88";
    label->size = 1.0f;
    label->color = {1.0f, 1.0f, 0.0f, 1.0f};

    const Bounds ink = InkBounds(DrawFrame(), kClearPixel);
    // Asserted before the edges are used, since without ink they hold only their start values.
    ASSERT_GT(ink.count, 100);
    // Centred to within a pixel or two of the frame's centre (45, 80).
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0f, kWidth / 2.0f, 2.0f);
    // Looser than the horizontal check, because the ink of digits need not sit in the middle of
    // its line.
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0f, kHeight / 2.0f, 4.0f);
    const int width = ink.maxX - ink.minX;

    label->transform().SetLocalScale(glm::vec3(0.5f));
    const Bounds half = InkBounds(DrawFrame(), kClearPixel);
    EXPECT_NEAR(half.maxX - half.minX, width / 2.0f, 2.0f);

    // A scale of zero collapses the text to nothing, and no stray pixel may remain.
    label->transform().SetLocalScale(glm::vec3(0.0f));
    EXPECT_EQ(InkBounds(DrawFrame(), kClearPixel).count, 0);
}

TEST_F(TextDrawing, WorldTextFacesATurnedCamera)
{
    // Turned by -90 degrees about Y, forward is -X, so from x = 5 the camera looks back at the
    // origin, where the label stands.
    MakeCamera({5.0f, 0.0f, 0.0f}, glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto* label = scene().CreateGameObject("Label")->AddComponent<WorldText>();
    label->text = "88";
    label->size = 1.0f;

    const Bounds ink = InkBounds(DrawFrame(), kClearPixel);

    // Seen edge-on it would leave a sliver; facing the camera it is as wide as from the front.
    EXPECT_GT(ink.maxX - ink.minX, 15);
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0f, kWidth / 2.0f, 2.0f);
}

} // namespace
