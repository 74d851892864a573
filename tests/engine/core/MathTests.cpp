/*
 * Pins down the numeric edge cases of the math helpers: degenerate directions, opposite quaternion
 * signs, ties in rounding, tolerances near zero and steps past a target. Rotations are mostly
 * compared by where they send an axis, because q and -q are the same rotation and a comparison by
 * component would tell them apart. The tables run many inputs through one check, with a trace that
 * names the failing row.
 */
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace Engine;

void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(LookRotation, ForwardMapsToTheGivenDirection)
{
    struct Row
    {
        const char* name;
        glm::vec3 forward;
    };
    for (const Row& row :
         {Row{"+Z", {0, 0, 1}}, Row{"+X", {1, 0, 0}}, Row{"-Z", {0, 0, -1}}, Row{"diagonal", {1, 0.5f, -2}}})
    {
        SCOPED_TRACE(row.name);
        const glm::quat q = Math::LookRotation(row.forward);
        ExpectVec(Math::Forward(q), glm::normalize(row.forward));
        // The forward axis alone leaves the roll open; this rules out a result that looks the
        // right way but hangs upside down.
        EXPECT_GT(Math::Up(q).y, 0.0f);
    }
    const glm::quat identity = Math::LookRotation({0, 0, 10});
    // A unit quaternion with w at 1 has no room for x, y or z, so this is the identity; the length
    // of 10 must not matter.
    EXPECT_NEAR(identity.w, 1.0f, 1e-6f);
}

TEST(LookRotation, DegenerateForwardStaysFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        const char* name;
        glm::vec3 forward;
    };
    for (const Row& row : {Row{"zero", {0, 0, 0}}, Row{"straight up", {0, 5, 0}}, Row{"straight down", {0, -1, 0}},
                           Row{"nan", {nan, 0, 1}}})
    {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Math::IsFinite(Math::LookRotation(row.forward)));
    }
    // Straight up still points the forward axis up.
    ExpectVec(Math::Forward(Math::LookRotation({0, 5, 0})), {0, 1, 0});
}

TEST(Slerp, TakesTheShortPathAndBlendsNearlyEqualRotationsLinearly)
{
    const glm::quat a = Math::AngleAxis(10.0f, {0, 1, 0});
    // The negated sign makes the dot product with a negative. The short way from 10 to 90 degrees
    // passes 50 at the middle; without a sign flip the blend would pass 230 and face the opposite
    // way.
    const glm::quat b = -Math::AngleAxis(90.0f, {0, 1, 0}); // same rotation, other hemisphere
    const glm::quat half = Math::Slerp(a, b, 0.5f);
    ExpectVec(Math::Forward(half), Math::Forward(Math::AngleAxis(50.0f, {0, 1, 0})));

    const glm::quat c = Math::AngleAxis(1.0f, {0, 1, 0});
    // The first term is scaled to zero, so this blends from 0.5 to 1 degree, with 0.75 at the
    // middle.
    const glm::quat near = Math::Slerp(a * 0.0f + Math::AngleAxis(0.5f, {0, 1, 0}), c, 0.5f);
    // A linear blend cuts the corner: its midpoint here has a length of about 0.9999976, outside
    // this tolerance unless it is normalized again.
    EXPECT_NEAR(glm::length(near), 1.0f, 1e-6f);
    ExpectVec(Math::Forward(near), Math::Forward(Math::AngleAxis(0.75f, {0, 1, 0})), 1e-4f);
}

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour)
{
    struct Row
    {
        float value;
        int expected;
    };
    // Adding a half and truncating would turn 0.5 into 1 and 2.5 into 3; the even rule gives 0 and
    // 2.
    for (const Row& row :
         {Row{0.5f, 0}, Row{1.5f, 2}, Row{2.5f, 2}, Row{3.5f, 4}, Row{-2.5f, -2}, Row{2.6f, 3}, Row{-0.4f, 0}})
    {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(Math::RoundHalfToEven(row.value), row.expected);
    }
}

TEST(Approximately, RelativeToleranceAwayFromZeroAndAFewEpsilonsNearIt)
{
    struct Row
    {
        const char* name;
        float a, b;
        bool expected;
    };
    // Around 1000 the tolerance is about 0.001, so a gap of 0.0009 passes and 0.002 fails. Near
    // zero a relative tolerance would vanish, and eight float epsilons, about 9.5e-7, take over:
    // 5e-7 passes, 1e-6 fails.
    for (const Row& row :
         {Row{"equal", 5.0f, 5.0f, true}, Row{"within one millionth of the larger", 1000.0f, 1000.0009f, true},
          Row{"beyond one millionth", 1000.0f, 1000.002f, false},
          Row{"order does not matter", 1000.002f, 1000.0f, false}, Row{"a rounded 0.1 sum", 0.1f + 0.2f, 0.3f, true},
          Row{"zero and a tiny value", 0.0f, 5e-7f, true}, Row{"zero and past eight epsilons", 0.0f, 1e-6f, false},
          Row{"opposite signs", 1.0f, -1.0f, false}})
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Math::Approximately(row.a, row.b), row.expected);
    }
}

TEST(MoveTowards, StepsAndStopsAtTheTarget)
{
    struct Row
    {
        const char* name;
        glm::vec3 from, to;
        float step;
        glm::vec3 expected;
    };
    // The target is 5 away, so a step of 2 covers two fifths of (3, 0, 4), and a step of -5 gives
    // its mirror image. Moving to itself has a distance of zero, which must not become a division.
    for (const Row& row : {Row{"partial step", {0, 0, 0}, {3, 0, 4}, 2.0f, {1.2f, 0, 1.6f}},
                           Row{"exact reach", {0, 0, 0}, {3, 0, 4}, 5.0f, {3, 0, 4}},
                           Row{"overshoot clamps", {0, 0, 0}, {3, 0, 4}, 50.0f, {3, 0, 4}},
                           Row{"to itself", {1, 2, 3}, {1, 2, 3}, 1.0f, {1, 2, 3}},
                           Row{"negative moves away", {0, 0, 0}, {3, 0, 4}, -5.0f, {-3, 0, -4}}})
    {
        SCOPED_TRACE(row.name);
        ExpectVec(Math::MoveTowards(row.from, row.to, row.step), row.expected);
    }
    EXPECT_FLOAT_EQ(Math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Math::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Math::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // At the target a negative step has no direction to move away in.
    EXPECT_FLOAT_EQ(Math::MoveTowards(2.0f, 2.0f, -1.0f), 2.0f);
    ExpectVec(Math::MoveTowards(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3), -1.0f), glm::vec3(1, 2, 3));
}

} // namespace
