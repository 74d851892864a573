#include "NavTestLevel.h"

#include "engine/core/MathUtil.h"
#include "engine/nav/NavAgentMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using namespace Engine;
using namespace NavTest;

constexpr float kFrame = 0.02f;

class NavAgentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mesh.Build(TestLevel(true)));
        agent.position = glm::vec3(-8.0f, 0.0f, 0.0f);
    }

    // Steps until the agent has come to rest with nothing left to walk, or the time runs out; returns the
    // number of steps taken and keeps the closest the agent came to the block.
    int WalkUntilStopped(float maxSeconds)
    {
        int steps = 0;
        for (; steps < int(maxSeconds / kFrame); ++steps)
        {
            agent.Step(mesh, kFrame);
            closestToBlock = std::min(closestToBlock, DistanceToBlock(agent.position));
            fastest = std::max(fastest, glm::length(agent.velocity));
            if (agent.velocity == glm::vec3(0.0f))
            {
                break;
            }
        }
        return steps + 1;
    }

    NavMesh mesh;
    NavAgentMotion agent;
    float closestToBlock = 1e9f;
    float fastest = 0.0f;
};

TEST_F(NavAgentTest, WalksAroundTheBlockAndStopsWithinItsStoppingDistance)
{
    agent.destination = glm::vec3(8.0f, 0.0f, 0.0f);
    agent.stoppingDistance = 1.0f;
    const int steps = WalkUntilStopped(20.0f);

    EXPECT_LT(steps, int(20.0f / kFrame)) << "never came to rest";
    EXPECT_TRUE(agent.hasPath);
    EXPECT_FALSE(agent.pathPending);
    EXPECT_EQ(agent.pathStatus, NavPathStatus::Complete);
    EXPECT_NEAR(agent.remainingDistance, 1.0f, 1e-3f);
    const float left = glm::distance(agent.position, glm::vec3(8.0f, 0.0f, 0.0f));
    EXPECT_LE(left, 1.0f + 1e-3f);
    EXPECT_GT(left, 0.9f); // braked in time, did not run on to the destination
    EXPECT_GE(closestToBlock, 0.5f - 0.2f);
    EXPECT_LE(fastest, agent.speed + 1e-4f);
    EXPECT_NEAR(agent.position.y, 0.0f, 0.02f);
    // Facing the way it last walked: towards +x, bent towards the destination from the block's corner.
    EXPECT_GT(Math::Forward(agent.rotation).x, 0.7f);
}

TEST_F(NavAgentTest, AcceleratesAndTurnsAtTheirRates)
{
    agent.destination = glm::vec3(8.0f, 0.0f, 0.0f);
    agent.acceleration = 4.0f;
    agent.angularSpeed = 90.0f;
    // Facing -x, the far side of where it must go.
    agent.rotation = Math::LookRotation(glm::vec3(-1.0f, 0.0f, 0.0f));
    agent.Step(mesh, kFrame);
    EXPECT_NEAR(glm::length(agent.velocity), 4.0f * kFrame, 1e-5f);
    for (int i = 1; i < 50; ++i)
    {
        agent.Step(mesh, kFrame);
    }
    // One second: 90 degrees turned, and at speed 3.5 since 0.875 s.
    const glm::vec3 forward = Math::Forward(agent.rotation);
    const glm::vec3 moving = glm::normalize(glm::vec3(agent.velocity.x, 0.0f, agent.velocity.z));
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(forward, glm::vec3(-1.0f, 0.0f, 0.0f)), -1.0f, 1.0f))),
                90.0f, 0.5f);
    EXPECT_GT(glm::dot(moving, glm::vec3(1.0f, 0.0f, 0.0f)), 0.5f);
    EXPECT_NEAR(glm::length(agent.velocity), 3.5f, 1e-5f);
}

TEST_F(NavAgentTest, IsStoppedHoldsItInPlaceUntilReleased)
{
    agent.destination = glm::vec3(8.0f, 0.0f, 0.0f);
    for (int i = 0; i < 30; ++i)
    {
        agent.Step(mesh, kFrame);
    }
    agent.isStopped = true;
    const glm::vec3 held = agent.position;
    const float remaining = agent.remainingDistance;
    for (int i = 0; i < 50; ++i)
    {
        agent.Step(mesh, kFrame);
        ASSERT_EQ(agent.position, held) << "step " << i;
        ASSERT_EQ(agent.velocity, glm::vec3(0.0f));
    }
    EXPECT_TRUE(agent.hasPath);
    EXPECT_FLOAT_EQ(agent.remainingDistance, remaining);

    agent.isStopped = false;
    agent.Step(mesh, kFrame);
    EXPECT_NEAR(glm::length(agent.velocity), agent.acceleration * kFrame, 1e-5f); // starts again from rest
    EXPECT_NE(agent.position, held);
}

TEST_F(NavAgentTest, NewDestinationReplansAndAMovedAgentPlansFromWhereItIs)
{
    agent.destination = glm::vec3(8.0f, 0.0f, 0.0f);
    for (int i = 0; i < 30; ++i)
    {
        agent.Step(mesh, kFrame);
    }
    agent.destination = glm::vec3(-8.0f, 0.0f, -8.0f);
    WalkUntilStopped(20.0f);
    EXPECT_NEAR(glm::distance(agent.position, glm::vec3(-8.0f, 0.0f, -8.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(agent.remainingDistance, 0.0f, 1e-5f);

    // Carried to the far side of the block by someone else: the path starts from there.
    agent.position = glm::vec3(8.0f, 0.0f, 8.0f);
    agent.Step(mesh, kFrame);
    EXPECT_GT(agent.remainingDistance, 21.0f); // the 22.6 m diagonal, less one step
    EXPECT_GT(agent.Corners().size(), 2u);
}

TEST_F(NavAgentTest, UnreachableDestinationWalksToTheNearestReachablePoint)
{
    agent.destination = glm::vec3(-5.0f, 2.0f, 7.0f); // on top of the platform
    WalkUntilStopped(20.0f);
    EXPECT_EQ(agent.pathStatus, NavPathStatus::Partial);
    EXPECT_TRUE(agent.hasPath);
    EXPECT_EQ(agent.position, agent.Corners().back());
    EXPECT_NEAR(agent.position.y, 0.0f, 0.02f);
}

TEST_F(NavAgentTest, DisabledOrWithoutDestinationItStays)
{
    agent.enabled = false;
    agent.destination = glm::vec3(8.0f, 0.0f, 0.0f);
    agent.Step(mesh, kFrame);
    EXPECT_EQ(agent.position, glm::vec3(-8.0f, 0.0f, 0.0f));
    EXPECT_FALSE(agent.hasPath);

    agent.enabled = true;
    for (int i = 0; i < 20; ++i)
    {
        agent.Step(mesh, kFrame);
    }
    EXPECT_TRUE(agent.hasPath);
    agent.ResetPath();
    const glm::vec3 there = agent.position;
    agent.Step(mesh, kFrame);
    EXPECT_EQ(agent.position, there);
    EXPECT_FALSE(agent.hasPath);
    EXPECT_EQ(agent.velocity, glm::vec3(0.0f));

    NavMesh empty;
    agent.destination = glm::vec3(8.0f, 0.0f, 0.0f);
    agent.Step(empty, kFrame);
    EXPECT_FALSE(agent.hasPath);
    EXPECT_EQ(agent.position, there);
}

} // namespace
