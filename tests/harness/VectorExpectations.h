#pragma once

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

// Each component of `actual` within `tolerance` of `expected`.
inline void ExpectVecNear(glm::vec3 expected, glm::vec3 actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
