/*
 * Walks an agent over a small floor with a block in its middle and checks its route, speed,
 * braking, holding and re-planning, and what it does without a usable navigation mesh. The fixture
 * owns a runtime whose log sink writes back into the fixture; LoadLevel adds a surface, Agent adds
 * the walker, and the tests step the runtime by hand and read the agent's state between frames.
 * Tests that run a table call SetUp and TearDown themselves for each row, on top of the calls
 * GoogleTest makes.
 */
#include "NavTestLevel.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WakeBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Engine;
using namespace NavTest;

constexpr float kFrame = 0.02f;
const glm::vec3 kStart(-8.0f, 0.0f, 0.0f);
const glm::vec3 kGoal(8.0f, 0.0f, 0.0f);

// A level with the 20 x 20 m floor and the block in the middle, and one agent at x = -8.
class NavMeshAgentTest : public ::testing::Test
{
protected:
    // A fresh scene and clock (the runtime's) for each test, and for each row of a table; its warnings and
    // errors are kept in `logged`.
    void SetUp() override
    {
        // emplace destroys a runtime that is still there before it builds the new one, so a row
        // may call SetUp although GoogleTest has already done so.
        runtime.emplace(RuntimeOptions{.randomSeed = 1,
                                       .logSink = [this](LogLevel level, std::string_view message)
                                       {
                                           if (level != LogLevel::Info)
                                           {
                                               logged.emplace_back(message);
                                           }
                                       }});
    }

    void TearDown() override { runtime.reset(); }

    // The level loads: the surface is filled in before it wakes, as a scene's builder does.
    void LoadLevel()
    {
        // The batch lives to the end of the function, past the line that sets the geometry; that
        // is what holds the surface's waking back until it has something to build from.
        WakeBatch batch;
        GameObject* level = SceneManager::activeScene().CreateGameObject("Level");
        level->AddComponent<NavMeshSurface>()->geometry = TestLevel();
    }

    NavMeshAgent* Agent(glm::vec3 position = kStart)
    {
        GameObject* object = SceneManager::activeScene().CreateGameObject("Engineer");
        object->transform().SetPosition(position);
        return object->AddComponent<NavMeshAgent>();
    }

    // Plays frames until the agent has come to rest or the time is up; returns the frames played and keeps
    // the closest the agent came to the block.
    int WalkUntilStopped(NavMeshAgent& agent, float maxSeconds)
    {
        int frames = 0;
        // The cap is a count of frames: 20 s at 0.02 s a frame makes 1000. The first test reads a
        // result equal to the cap as never having come to rest.
        while (frames < int(maxSeconds / kFrame))
        {
            Step();
            ++frames;
            closestToBlock = std::min(closestToBlock, DistanceToBlock(agent.transform().position()));
            // Tested after the step and against exactly zero, so the first frame must already set
            // the agent moving; otherwise the walk ends after 1 frame.
            if (agent.velocity() == glm::vec3(0.0f))
            {
                break;
            }
        }
        return frames;
    }

    // One frame of the runtime's frame loop.
    void Step() { runtime->Step(kFrame); }

    std::vector<std::string> logged;
    // Starts above any distance in the level and is only lowered, by WalkUntilStopped; frames
    // played with Step alone do not count.
    float closestToBlock = 1e9f;
    // Declared last so that it is destroyed first: its log sink writes into `logged`, which must
    // still exist then.
    std::optional<Runtime> runtime;
};

TEST_F(NavMeshAgentTest, WalksAroundTheBlockAndStopsWithinItsStoppingDistance)
{
    struct Row
    {
        const char* name;
        bool updateRotation;
    };
    for (const Row& row : {Row{"turning to its path", true}, Row{"keeping its rotation", false}})
    {
        SCOPED_TRACE(row.name);
        SetUp();
        LoadLevel();
        NavMeshAgent* agent = Agent();
        agent->stoppingDistance = 1.0f;
        agent->updateRotation = row.updateRotation;
        EXPECT_TRUE(agent->SetDestination(kGoal));

        const int frames = WalkUntilStopped(*agent, 20.0f);

        const glm::vec3 position = agent->transform().position();
        EXPECT_LT(frames, int(20.0f / kFrame)) << "never came to rest";
        // Start and goal are 16 m apart in a straight line. A route half a metre off the block's
        // corners is 6.04 + 5 + 6.04 = 17.08 m, which less the stopping distance is still just
        // over 16 m. At 4 m/s, say, the bound would be 200 frames.
        EXPECT_GT(frames, int(16.0f / agent->speed / kFrame)) << "went faster than its speed";
        EXPECT_LE(glm::distance(position, kGoal), 1.0f + 1e-3f);
        EXPECT_GT(glm::distance(position, kGoal), 0.9f) << "braked in time";
        EXPECT_NEAR(agent->remainingDistance(), 1.0f, 1e-3f);
        EXPECT_TRUE(agent->hasPath());
        EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
        EXPECT_GE(closestToBlock, 0.5f - 0.2f) << "walked around the block, one agent radius off";
        if (row.updateRotation)
        {
            // The last stretch, from about (2.5, 2.5) to the goal, has an x part of 5.5 / 6.04 =
            // 0.91; 0.7 allows about 45 degrees off the x axis.
            EXPECT_GT(Math::Forward(agent->transform().rotation()).x, 0.7f);
        }
        else
        {
            // The identity rotation, compared exactly: the agent must not have written to it at
            // all.
            EXPECT_EQ(agent->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        TearDown();
    }
}

TEST_F(NavMeshAgentTest, StoppedOrDisabledItHoldsItsPlaceAndThenWalksOn)
{
    struct Row
    {
        const char* name;
        std::function<void(NavMeshAgent&)> hold;
        std::function<void(NavMeshAgent&)> release;
    };
    const Row rows[] = {
        {"isStopped", [](NavMeshAgent& a) { a.isStopped = true; }, [](NavMeshAgent& a) { a.isStopped = false; }},
        {"disabled", [](NavMeshAgent& a) { a.SetEnabled(false); }, [](NavMeshAgent& a) { a.SetEnabled(true); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SetUp();
        LoadLevel();
        NavMeshAgent* agent = Agent();
        agent->SetDestination(kGoal);
        for (int i = 0; i < 50; ++i)
        {
            Step();
        }
        // After 1 s the agent must be well under way, or holding it would prove nothing.
        ASSERT_GT(glm::length(agent->velocity()), 1.0f);

        row.hold(*agent);
        // Taken after the hold and before the next frame; the exact comparisons below allow no
        // braking distance and no drift.
        const glm::vec3 held = agent->transform().position();
        for (int i = 0; i < 30; ++i)
        {
            Step();
            ASSERT_EQ(agent->transform().position(), held) << "frame " << i;
            ASSERT_EQ(agent->velocity(), glm::vec3(0.0f)) << "frame " << i;
        }
        EXPECT_TRUE(agent->hasPath()) << "the path is kept";

        row.release(*agent);
        WalkUntilStopped(*agent, 20.0f);
        EXPECT_LT(glm::distance(agent->transform().position(), kGoal), 0.05f);
        TearDown();
    }
}

TEST_F(NavMeshAgentTest, FollowsANewDestinationAndATeleport)
{
    LoadLevel();
    NavMeshAgent* agent = Agent();
    agent->SetDestination(kGoal);
    for (int i = 0; i < 40; ++i)
    {
        Step();
    }

    const glm::vec3 newGoal(-6.0f, 0.0f, 8.0f);
    agent->SetDestination(newGoal);
    Step();
    // From the left side of the block the way to the new goal is clear, so a fresh path is as long
    // as the straight line.
    EXPECT_NEAR(agent->remainingDistance(), glm::distance(agent->transform().position(), newGoal), 0.05f)
        << "re-planned straight to the new destination";

    agent->transform().SetPosition(glm::vec3(8.0f, 0.0f, -8.0f)); // a spawn point, say
    Step();
    // The straight line from the new place is already sqrt(14² + 16²) = 21.3 m and runs through
    // the block, so a value left over from the old path would be far too small.
    EXPECT_GT(agent->remainingDistance(), 16.0f) << "re-planned from where it was put, round the block";
    WalkUntilStopped(*agent, 20.0f);
    EXPECT_LT(glm::distance(agent->transform().position(), newGoal), 0.05f);
    EXPECT_GE(closestToBlock, 0.5f - 0.2f);
}

TEST_F(NavMeshAgentTest, WithoutAMeshItWaitsForOne)
{
    NavMeshAgent* agent = Agent();
    // The call reports failure and logs one warning that names the object, yet the destination is
    // kept for later.
    EXPECT_FALSE(agent->SetDestination(kGoal));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Engineer"), std::string::npos) << logged[0];
    for (int i = 0; i < 10; ++i)
    {
        Step();
    }
    EXPECT_EQ(agent->transform().position(), kStart);
    EXPECT_EQ(logged.size(), 2u) << "standing still is reported once, not every frame";

    // SetDestination is not called again: the agent has to notice the new surface by itself.
    LoadLevel();
    WalkUntilStopped(*agent, 20.0f);
    EXPECT_LT(glm::distance(agent->transform().position(), kGoal), 0.05f) << "the kept destination is walked";
}

TEST_F(NavMeshAgentTest, TheLatestSurfaceIsTheOneAgentsWalk)
{
    LoadLevel();
    NavMeshSurface* first = NavMeshSurface::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->navMesh().IsBuilt());
    LoadLevel();
    NavMeshSurface* second = NavMeshSurface::Current();
    EXPECT_NE(second, first);
    EXPECT_EQ(logged.size(), 1u) << "the replacement is reported";
    Destroy(&second->gameObject());
    // There is no falling back to the first surface, and the change shows at once, without a frame
    // in between.
    EXPECT_EQ(NavMeshSurface::Current(), nullptr);
}

TEST_F(NavMeshAgentTest, ASurfaceWithoutGeometryIsReportedAndAgentsStandStill)
{
    SceneManager::activeScene().CreateGameObject("Empty level")->AddComponent<NavMeshSurface>();
    ASSERT_NE(NavMeshSurface::Current(), nullptr);
    // A surface with nothing to build from still becomes the current one, so having a current
    // surface does not mean having a mesh.
    EXPECT_FALSE(NavMeshSurface::Current()->navMesh().IsBuilt());
    const bool named =
        std::any_of(logged.begin(), logged.end(),
                    [](const std::string& line) { return line.find("Empty level") != std::string::npos; });
    EXPECT_TRUE(named);

    NavMeshAgent* agent = Agent();
    agent->SetDestination(kGoal);
    for (int i = 0; i < 10; ++i)
    {
        Step();
    }
    EXPECT_EQ(agent->transform().position(), kStart);
}

} // namespace
