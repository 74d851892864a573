/*
 * Checks the conversion of window points, counted from the top-left, into drawable pixels counted
 * from the bottom-left.
 */
#include "app/SdlInputPump.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <vector>

namespace
{

struct PointCase
{
    const char* name;
    glm::vec2 windowPoint;
    glm::vec2 windowSize;
    glm::vec2 drawableSize;
    glm::vec2 expected;
};

TEST(SdlInputPump, TurnsWindowPointsIntoUprightDrawablePixels)
{
    // Expected values are pixel centres, scaled and flipped. For (10, 20) at double density, x is
    // 10.5 * 2 = 21 and y is 1920 - 20.5 * 2 = 1879.
    const std::vector<PointCase> cases{
        {"top-left corner", {0, 0}, {540, 960}, {540, 960}, {0.5f, 959.5f}},
        {"bottom-right corner", {539, 959}, {540, 960}, {540, 960}, {539.5f, 0.5f}},
        {"a high-density screen doubles the pixels", {10, 20}, {540, 960}, {1080, 1920}, {21.0f, 1879.0f}},
        {"a window of no size passes the point through", {3, 4}, {0, 0}, {0, 0}, {3.0f, 4.0f}},
    };
    for (const PointCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        const glm::vec2 screen = SdlInputPump::ToScreenPixels(row.windowPoint, row.windowSize, row.drawableSize);
        EXPECT_EQ(screen.x, row.expected.x);
        EXPECT_EQ(screen.y, row.expected.y);
    }
}

} // namespace
