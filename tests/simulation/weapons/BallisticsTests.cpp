/*
 * Checks the launch velocity solved from a muzzle, a target and a launch angle: z is the speed
 * along the ground towards the target, y the upward speed, and a NaN z means that no shot at this
 * angle gets there.
 */
#include "simulation/ElectroTurretSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using SharedECS::Systems::ElectroTurretSystem;

TEST(BallisticsTest, UnreachableTargetsGiveNoNumber)
{
    struct Case
    {
        const char* name;
        glm::vec3 target;
        float angle;
    };
    // A shot at angle 0 sinks at once, so it cannot meet a target at muzzle height. At 0.2 the
    // launch line is at about 1 + 4 * tan(0.2) = 1.81 above x = 4, still under the target's 3.
    const Case cases[] = {
        {"level with the muzzle at angle 0", {4.0f, 1.0f, 0.0f}, 0.0f},
        {"above the launch line", {4.0f, 3.0f, 0.0f}, 0.2f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        glm::dvec4 v = ElectroTurretSystem::GetProjectileLocalVelocity({0.0f, 1.0f, 0.0f}, c.target, c.angle);
        EXPECT_TRUE(std::isnan(v.z));
    }
}

TEST(BallisticsTest, FlatShotFallsOntoATargetBelow)
{
    glm::dvec4 v = ElectroTurretSystem::GetProjectileLocalVelocity({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 4.0f}, 0.0f);
    EXPECT_DOUBLE_EQ(v.x, 0.0);
    EXPECT_DOUBLE_EQ(v.y, 0.0);
    // Falling 1 takes t = sqrt(2 / 9.81), about 0.45 s; covering 4 in that time needs about 8.86.
    EXPECT_NEAR(v.z, std::sqrt(4.0 * 4.0 * 9.81 / 2.0), 1e-4);
    EXPECT_DOUBLE_EQ(v.w, 0.0);
}

TEST(BallisticsTest, LobbedShotPassesThroughTheTarget)
{
    // Fly the solution forward in small steps and check that it passes through the target's height at its
    // horizontal distance.
    const glm::vec3 muzzle(0.0f, 1.0f, 0.0f);
    const glm::vec3 target(3.0f, 0.5f, 4.0f);
    const float angle = 0.6f;
    glm::dvec4 v = ElectroTurretSystem::GetProjectileLocalVelocity(muzzle, target, angle);
    ASSERT_FALSE(std::isnan(v.z));
    // Length of the horizontal offset (3, 4); the height difference has no part in it.
    const double distance = 5.0;
    const double time = distance / v.z;
    const double height = muzzle.y + v.y * time - 0.5 * 9.81 * time * time;
    EXPECT_NEAR(height, target.y, 1e-3);
    EXPECT_NEAR(v.y / v.z, std::tan(angle), 1e-5);
}

} // namespace
