#include "building/TurnToward.h"
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The defenders' and the car's turn: a direction with no length (no target yet, an enemy on the shooter) keeps
// the rotation, and a blend factor past 1 (a long frame) stops at the goal instead of overshooting.
TEST(TurnToward, KeepsTheRotationWithoutADirectionAndNeverOvershoots)
{
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::quat start = Engine::Math::AngleAxis(30.0f, up);
    const glm::quat east = Engine::Math::AngleAxis(90.0f, up);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        const char* name;
        glm::vec3 forward;
        float t;
        glm::quat expected;
    };
    for (const Row& row : {Row{"zero direction", glm::vec3(0.0f), 0.5f, start},
                           Row{"not-a-number direction", glm::vec3(nan, 0.0f, 1.0f), 0.5f, start},
                           Row{"not-a-number factor", glm::vec3(1.0f, 0.0f, 0.0f), nan, start},
                           Row{"factor 1 reaches the goal", glm::vec3(2.0f, 0.0f, 0.0f), 1.0f, east},
                           Row{"factor 4 stops at the goal", glm::vec3(1.0f, 0.0f, 0.0f), 4.0f, east},
                           Row{"a negative factor does not turn away", glm::vec3(1.0f, 0.0f, 0.0f), -1.0f, start},
                           Row{"half way", glm::vec3(1.0f, 0.0f, 0.0f), 0.5f, Engine::Math::AngleAxis(60.0f, up)}})
    {
        SCOPED_TRACE(row.name);
        const glm::quat turned = TurnToward(start, row.forward, row.t);
        EXPECT_NEAR(std::abs(glm::dot(turned, row.expected)), 1.0f, 1e-5f);
    }
}
