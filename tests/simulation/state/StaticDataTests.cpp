/*
 * Checks the vector and angle helpers by value and the analytics map by identity, without starting
 * a game. The maths cases sit in tables: one loop passes every row through the same calls, under a
 * trace that names the row when an expectation fails. The map is process-wide state, so its test
 * empties it before and after use.
 */
#include "simulation/state/MathExtentions.h"
#include "simulation/state/StaticData.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <variant>
#include <vector>

namespace
{

void ExpectNear(glm::vec3 actual, glm::vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

} // namespace

TEST(MoveTowards, StepsAlongTheLineAndStopsAtTheTarget)
{
    struct Row
    {
        const char* name;
        glm::vec3 current;
        glm::vec3 target;
        float step;
        glm::vec3 expected;
    };
    const glm::vec3 origin(0.0f);
    // A 3-4-5 triangle: the target is 5 away, so a step of 2 covers 2/5 of each component and
    // gives (1.2, 0, 1.6).
    const glm::vec3 target(3.0f, 0.0f, 4.0f);
    // A target at distance 0 gives no direction to step in, so the result is the target whatever
    // the step's sign.
    const std::vector<Row> rows{
        {"part of the way", origin, target, 2.0f, {1.2f, 0.0f, 1.6f}},
        {"exactly the distance", origin, target, 5.0f, target},
        {"beyond the distance", origin, target, 9.0f, target},
        {"to itself", target, target, 2.0f, target},
        {"to itself with a negative step", target, target, -2.0f, target},
        {"negative step moves away", origin, target, -5.0f, {-3.0f, 0.0f, -4.0f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ExpectNear(StaticData::MoveTowards(row.current, row.target, row.step), row.expected);
    }
}

TEST(MoveTowards, OnALineStepsByTheDeltaOrLandsOnTheTarget)
{
    struct Row
    {
        const char* name;
        float current;
        float target;
        float step;
        float expected;
    };
    for (const Row& row : {Row{"up", 1.0f, 5.0f, 1.5f, 2.5f}, Row{"down", 5.0f, 1.0f, 1.5f, 3.5f},
                           Row{"within reach", 1.0f, 2.0f, 1.0f, 2.0f}, Row{"at the target", 2.0f, 2.0f, -1.0f, 2.0f},
                           Row{"negative step moves away", 1.0f, 2.0f, -0.5f, 0.5f}})
    {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(StaticData::MoveTowards(row.current, row.target, row.step), row.expected);
    }
}

TEST(StaticDataAnalytics, IsOneMapForTheWholeProcess)
{
    Engine::ParamMap& first = StaticData::analytics();
    // Entries left by earlier code in the process would break the whole-map comparison below.
    first.clear();
    first["level"] = 3;

    Engine::ParamMap& again = StaticData::analytics();

    // Equal addresses prove one shared object; equal contents alone could come from a copy.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again, (Engine::ParamMap{{"level", 3}}));
    first.clear();
}

TEST(MathExtentions, AnglesBetweenVectors)
{
    struct Row
    {
        const char* name;
        glm::vec3 from;
        glm::vec3 to;
        float degrees;
        // For opposite vectors the cross product is zero and names no side; the expected sign is
        // then positive.
        float signedAboutUp;
    };
    const glm::vec3 x(1.0f, 0.0f, 0.0f);
    const glm::vec3 z(0.0f, 0.0f, 1.0f);
    // The last row's vectors are 90 degrees apart, but their lengths multiply to only 1e-8, so the
    // pair counts as having no angle, like the zero vector.
    const std::vector<Row> rows{
        // cross(x, z) points down: the angle from x to z is negative about up.
        {"x to z", x, z, 90.0f, -90.0f},
        {"z to x", z, x, 90.0f, 90.0f},
        {"lengths do not matter", 3.0f * x, glm::vec3(2.0f, 0.0f, 2.0f), 45.0f, -45.0f},
        {"opposite", x, -x, 180.0f, 180.0f},
        {"same", x, x, 0.0f, 0.0f},
        {"zero vector", glm::vec3(0.0f), x, 0.0f, 0.0f},
        {"lengths' product below epsilon", glm::vec3(1e-4f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1e-4f), 0.0f, 0.0f},
    };
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(MathExtentions::Angle(row.from, row.to), row.degrees, 1e-4f);
        EXPECT_NEAR(MathExtentions::Radian(row.from, row.to), glm::radians(row.degrees), 1e-6f);
        EXPECT_NEAR(MathExtentions::SignedAngle(row.from, row.to, up), row.signedAboutUp, 1e-4f);
        EXPECT_NEAR(MathExtentions::SignedRadian(row.from, row.to, up), glm::radians(row.signedAboutUp), 1e-6f);
    }
}
