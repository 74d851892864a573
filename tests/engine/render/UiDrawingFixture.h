#pragma once

// The fixture of the UI drawing tests. It keeps the renderer's pixel image out of the tests' sight: that type
// shares its name, Engine::PixelImage, with the UI image the tests build, so no file can include both headers.

#include "engine/scene/SceneFixture.h"

#include <glm/vec4.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace glm
{
// Pixels print as numbers in failure messages (found by argument-dependent lookup).
inline void PrintTo(u8vec4 pixel, std::ostream* out)
{
    *out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", " << int(pixel.a) << ")";
}
} // namespace glm

// A drawn frame as the UI addresses the screen: x right, y up from the bottom row.
struct ScreenPixels
{
    int width = 0;
    int height = 0;
    std::vector<glm::u8vec4> pixels; // bottom row first

    glm::u8vec4 At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Draws real frames offscreen on a 90x160 screen (Input::screenSize says so), through the whole renderer, with
// a camera that clears to kClearColor behind the UI. One window, renderer and target per test suite, a fresh
// scene per test; without a GL driver every test is skipped with the reason.
class UiDrawingFixture : public SceneFixture
{
protected:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;
    static constexpr glm::vec4 kClearColor{0.0f, 0.2f, 0.4f, 1.0f};
    static constexpr glm::u8vec4 kClearPixel{0, 51, 102, 255};

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static ScreenPixels DrawFrame();
};
