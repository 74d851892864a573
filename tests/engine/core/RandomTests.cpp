#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The spread of a volley draws one angle per bullet from a generator made for (seed + bullet index);
// these angles are what a player sees, so the sequence must match the reference exactly.
TEST(RandomFromIndex, SpreadAnglesMatchTheReference)
{
    const std::vector<float> expected{1.152f, -12.640f, -8.542f};
    for (uint32_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        Engine::Random random = Engine::Random::CreateFromIndex(1 + i);
        EXPECT_NEAR(random.NextFloat(-15.0f, 15.0f), expected[i], 1e-3f);
    }
}

TEST(RandomFromIndex, SameIndexSameSequence)
{
    Engine::Random a = Engine::Random::CreateFromIndex(77);
    Engine::Random b = Engine::Random::CreateFromIndex(77);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_EQ(a.NextFloat(), b.NextFloat()) << "draw " << i;
    }
}

TEST(RandomRanges, AreHalfOpen)
{
    Engine::Random random(12345u);
    for (int i = 0; i < 10000; ++i)
    {
        const float f = random.NextFloat(-3.0f, 3.0f);
        ASSERT_GE(f, -3.0f);
        ASSERT_LT(f, 3.0f);
        const int n = random.NextInt(1, 1000);
        ASSERT_GE(n, 1);
        ASSERT_LT(n, 1000);
        const glm::vec3 v = random.NextFloat3({-3.0f, 1.0f, -3.0f}, {3.0f, 3.0f, 3.0f});
        ASSERT_TRUE(v.x >= -3.0f && v.x < 3.0f && v.y >= 1.0f && v.y < 3.0f && v.z >= -3.0f && v.z < 3.0f);
    }
    EXPECT_EQ(random.NextInt(5, 5), 5);
}

} // namespace
