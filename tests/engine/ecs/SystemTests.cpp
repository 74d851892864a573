/*
 * Runs whole worlds frame by frame and checks which systems run, in what order, and what clock and
 * entities they see. Most tests add small systems to the world's groups, call Update with a chosen
 * frame time, and then read either the world's record of the systems run or what the systems
 * stored in their own members. The expected records are exact and include the command-buffer
 * systems that the world brings itself, so an extra or missing run fails too. The later tests
 * cover the fixed-step accumulator and the moments at which recorded commands take effect.
 */
#include "LogCapture.h"

#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/TransformSystem.h"
#include "engine/ecs/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Engine;

struct Enemy
{
    int id = 0;
};

// Systems that do nothing but run; the world's run record says when.
struct WithoutQuery : System
{
};

// Asking for the query in OnCreate ties the system to it: with no Enemy alive the system is
// skipped.
struct WithEmptyQuery : System
{
    void OnCreate() override { GetQuery<const Enemy>(); }
};

struct AlwaysWithEmptyQuery : System
{
    void OnCreate() override
    {
        GetQuery<const Enemy>();
        SetAlwaysUpdate(true);
    }
};

struct InitSystem : System
{
};
struct FixedSystem : System
{
};
struct DefaultSystem : System
{
};
struct LateA : System
{
};
struct LateB : System
{
};

// The range constructor builds each std::string explicitly from its string_view, a conversion that
// would not happen implicitly; the result can be compared directly with the world's record.
std::vector<std::string> Names(std::initializer_list<std::string_view> names)
{
    return {names.begin(), names.end()};
}

TEST(SystemRunRule, RunsWithoutQueriesOrWhenAQueryMatchesOrWhenAlwaysRun)
{
    World world;
    world.SimulationGroup().Add<WithoutQuery>();
    world.SimulationGroup().Add<WithEmptyQuery>();
    world.SimulationGroup().Add<AlwaysWithEmptyQuery>();
    ASSERT_EQ(world.Validate(), "");

    world.Update(0.016f);
    EXPECT_EQ(world.SystemNamesRunThisFrame(),
              Names({TypeName<BeginInitializationEntityCommandBufferSystem>(), TypeName<WithoutQuery>(),
                     TypeName<AlwaysWithEmptyQuery>(), TypeName<EndSimulationEntityCommandBufferSystem>()}));

    // One Enemy is enough to wake WithEmptyQuery, which then takes its registered place between
    // the other two systems.
    world.Entities().Create<Enemy>();
    world.Update(0.016f);
    EXPECT_EQ(world.SystemNamesRunThisFrame(),
              Names({TypeName<BeginInitializationEntityCommandBufferSystem>(), TypeName<WithoutQuery>(),
                     TypeName<WithEmptyQuery>(), TypeName<AlwaysWithEmptyQuery>(),
                     TypeName<EndSimulationEntityCommandBufferSystem>()}));
}

namespace
{

// The gate lives in a global because the conditions are passed as plain function pointers, which
// cannot capture a test's local state.
bool g_gateOpen = false;
bool GateOpen()
{
    return g_gateOpen;
}
bool AlwaysTrue()
{
    return true;
}

} // namespace

TEST(SystemRunRule, RunConditionsMustAllHoldAndComeBeforeTheQueryRule)
{
    World world;
    // Always-run and query-free: only the conditions can keep them from running.
    world.SimulationGroup().Add<AlwaysWithEmptyQuery>().RunIf(&GateOpen);
    // Two conditions on one system: the one that holds must not outvote the closed gate.
    world.SimulationGroup().Add<WithoutQuery>().RunIf(&AlwaysTrue).RunIf(&GateOpen);
    // Its condition holds throughout, but no Enemy is ever created here, so it must stay idle in
    // both frames.
    world.SimulationGroup().Add<WithEmptyQuery>().RunIf(&AlwaysTrue);
    ASSERT_EQ(world.Validate(), "");
    const std::vector<std::string> buffersOnly = Names(
        {TypeName<BeginInitializationEntityCommandBufferSystem>(), TypeName<EndSimulationEntityCommandBufferSystem>()});

    g_gateOpen = false;
    world.Update(0.016f);
    EXPECT_EQ(world.SystemNamesRunThisFrame(), buffersOnly) << "a closed gate stops even an always-run system";

    g_gateOpen = true;
    world.Update(0.016f);
    EXPECT_EQ(world.SystemNamesRunThisFrame(),
              Names({TypeName<BeginInitializationEntityCommandBufferSystem>(), TypeName<AlwaysWithEmptyQuery>(),
                     TypeName<WithoutQuery>(), TypeName<EndSimulationEntityCommandBufferSystem>()}))
        << "an open gate leaves the query rule in force: the system with an empty query stays idle";
    // Closed again so that the global does not carry an open gate into whatever runs next.
    g_gateOpen = false;
}

TEST(SystemOrder, FrameRunsTheGroupsInOrderAndEachGroupInRegistrationOrder)
{
    World world;
    // The groups are filled in the reverse of their running order, and LateB goes in before LateA,
    // so neither the order of the Add calls across groups nor sorting by name would give the
    // expected record.
    world.LateSimulationGroup().Add<LateB>();
    world.LateSimulationGroup().Add<LateA>();
    world.SimulationGroup().Add<DefaultSystem>();
    world.FixedStepGroup().Add<FixedSystem>();
    world.InitializationGroup().Add<InitSystem>();
    world.Entities().Create<LocalToWorld>(); // gives the TransformSystem something to do
    ASSERT_EQ(world.Validate(), "");

    // 0.05 s holds two whole steps of 0.02 s, and the record lists a system once per run, so
    // FixedSystem appears twice in a row.
    world.Update(0.05f); // two fixed steps

    EXPECT_EQ(
        world.SystemNamesRunThisFrame(),
        Names({TypeName<BeginInitializationEntityCommandBufferSystem>(), TypeName<InitSystem>(),
               TypeName<FixedSystem>(), TypeName<FixedSystem>(), TypeName<DefaultSystem>(), TypeName<TransformSystem>(),
               TypeName<LateB>(), TypeName<LateA>(), TypeName<EndSimulationEntityCommandBufferSystem>()}));
}

TEST(SystemRegistration, SecondRegistrationIsReportedWithBothGroupsAndIgnored)
{
    // Declared before the world so that it is already listening when systems are added, and is
    // destroyed after it.
    LogCapture log;
    World world;
    world.SimulationGroup().Add<LateA>();
    world.LateSimulationGroup().Add<LateB>();
    world.LateSimulationGroup().Add<LateA>();
    // The world has registered this system itself, which is why the expected message names World
    // as the first group.
    world.SimulationGroup().Add<TransformSystem>();

    const std::string late(TypeName<LateA>());
    const std::string expected = "System " + late +
                                 " is registered twice: in SimulationGroup and again in LateSimulationGroup; the "
                                 "second registration is ignored\n"
                                 "System Engine::TransformSystem is registered twice: in World and again in "
                                 "SimulationGroup; the second registration is ignored";
    EXPECT_EQ(world.Validate(), expected);
    EXPECT_EQ(log.lines.size(), 2u);
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(world.LateSimulationGroup().Systems().size(), 1u);
    EXPECT_EQ(world.LateSimulationGroup().Systems()[0]->Name(), TypeName<LateB>());
    // The first registration wins: LateA stays in the group it was first added to.
    EXPECT_EQ(world.GetExistingSystem<LateA>()->GroupName(), "SimulationGroup");
}

// Counts its lifecycle calls into a log the test owns.
struct Lifecycle : System
{
    // Static because Add constructs the system itself and the test has no instance to hand the log
    // to beforehand. It must be set before the system is added, and the log must outlive the
    // world, whose destruction still writes to it.
    static inline std::vector<std::string>* calls = nullptr;
    int updates = 0;
    void OnCreate() override { calls->push_back("create"); }
    void OnUpdate() override { ++updates; }
    void OnDestroy() override { calls->push_back("destroy"); }
};

TEST(SystemLifecycle, CreatedOnceKeptWithItsStateAndDestroyedWithTheWorld)
{
    std::vector<std::string> calls;
    Lifecycle::calls = &calls;
    {
        World world;
        // Looking up a system that was never added gives null and does not create it.
        EXPECT_EQ(world.GetExistingSystem<Lifecycle>(), nullptr);
        Lifecycle& added = world.SimulationGroup().Add<Lifecycle>();
        EXPECT_EQ(&world.GetOrCreateSystem<Lifecycle>(), &added);
        EXPECT_EQ(world.GetExistingSystem<Lifecycle>(), &added);
        world.Update(0.02f);
        // A scene reload destroys the entities with a transform; systems and their state stay.
        world.Entities().Destroy(
            world.Entities().CreateQuery(QueryDesc().All<LocalToWorld>().IncludePrefab().IncludeDisabled()));
        world.Update(0.02f);
        // Both updates reached the same instance, so its counter was not reset in between.
        EXPECT_EQ(added.updates, 2);
        EXPECT_EQ(calls, Names({"create"}));
    }
    EXPECT_EQ(calls, Names({"create", "destroy"}));
}

// Records the world's clock each time it runs.
struct ClockReader : System
{
    std::vector<WorldTime> seen;
    void OnUpdate() override { seen.push_back(Time()); }
};

// A type of its own, because a second registration of ClockReader would be ignored even in another
// group.
struct FixedClockReader : ClockReader
{
};

TEST(WorldClock, FollowsTheFrameTimeOutsideAndTheFixedClockInsideTheFixedGroup)
{
    World world;
    ClockReader& frame = world.SimulationGroup().Add<ClockReader>();
    FixedClockReader& fixed = world.FixedStepGroup().Add<FixedClockReader>();

    world.Update(0.05f);
    world.Update(0.05f);

    ASSERT_EQ(frame.seen.size(), 2u);
    // 0.05f is widened before doubling, because the double literal 0.05 differs from it by more
    // than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(frame.seen[1].ElapsedTime, double(0.05f) * 2.0);
    EXPECT_FLOAT_EQ(frame.seen[1].DeltaTime, 0.05f);
    // The first frame makes two steps and keeps 0.01 s; the second has 0.06 s to spend and makes
    // three.
    ASSERT_EQ(fixed.seen.size(), 5u) << "0.1 s of frames makes five 0.02 s steps";
    for (size_t i = 0; i < fixed.seen.size(); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i));
        // A step sees the time at its end: the first reads 0.02, not 0. The tolerance absorbs the
        // rounding of summed steps.
        EXPECT_NEAR(fixed.seen[i].ElapsedTime, 0.02 * double(i + 1), 1e-6);
        EXPECT_FLOAT_EQ(fixed.seen[i].DeltaTime, 0.02f);
    }
    EXPECT_FLOAT_EQ(world.Time().DeltaTime, 0.05f) << "the frame clock is back after the fixed group";
}

TEST(FixedStepGroup, StepsPerFrameForFrameTimes)
{
    struct Row
    {
        const char* name;
        std::vector<float> frameTimes;
        std::vector<int> expectedSteps;
    };
    // Each frame adds its time to what the last one left over, and each whole 0.02 s becomes a
    // step. A 1 s frame holds 50 steps but runs 8; the other 42 are dropped, so the 0.02 s frame
    // after it makes one. Six sixtieths sum to 0.1 s, exactly five steps: the first frame falls
    // short, and the last must still reach its step in spite of rounding.
    const std::vector<Row> rows{
        {"zero", {0.0f}, {0}},
        {"half a step", {0.01f}, {0}},
        {"exactly one step", {0.02f}, {1}},
        {"two and a half", {0.05f}, {2}},
        {"halves add up", {0.01f, 0.01f}, {0, 1}},
        {"remainder carries", {0.05f, 0.01f}, {2, 1}},
        {"long frame is capped", {1.0f}, {8}},
        {"dropped steps are not owed", {1.0f, 0.02f}, {8, 1}},
        {"sixtieths", {1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60}, {0, 1, 1, 1, 1, 1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A fresh world per row, so that no remainder carries over from the row before.
        World world;
        std::vector<int> steps;
        for (float frameTime : row.frameTimes)
        {
            world.Update(frameTime);
            steps.push_back(world.FixedStepGroup().StepsLastFrame());
        }
        EXPECT_EQ(steps, row.expectedSteps);
    }
}

TEST(FixedStepGroup, BadSettingsAreRefusedAndLogged)
{
    LogCapture log;
    World world;
    world.FixedStepGroup().SetTimestep(0.0f);
    world.FixedStepGroup().SetMaxStepsPerFrame(0);
    // The refused calls leave the defaults in place, the same step and cap that the table of frame
    // times relies on.
    EXPECT_FLOAT_EQ(world.FixedStepGroup().Timestep(), 0.02f);
    EXPECT_EQ(world.FixedStepGroup().MaxStepsPerFrame(), 8);
    EXPECT_EQ(log.lines.size(), 2u);
}

// Records into both command-buffer systems during its run, and reads what has arrived so far.
struct Spawner : System
{
    int frame = 0;
    std::vector<std::string> seen;
    void OnUpdate() override
    {
        ++frame;
        // Counted before this run records anything, so it shows only what earlier playbacks added.
        seen.push_back("frame " + std::to_string(frame) + ": " +
                       std::to_string(Entities().CreateQuery<Enemy>().Count()));
        // The entity itself is created at once; only the Enemy component waits for playback, which
        // is why the counts query for Enemy. Ids are positive for this buffer and negative for the
        // one below.
        GetWorld().GetOrCreateSystem<BeginInitializationEntityCommandBufferSystem>().CreateCommandBuffer().Add(
            Entities().Create(), Enemy{frame});
        GetWorld().GetOrCreateSystem<EndSimulationEntityCommandBufferSystem>().CreateCommandBuffer().Add(
            Entities().Create(), Enemy{-frame});
    }
};

// Runs after Spawner but before the end-of-simulation playback, so it never sees the Enemy
// recorded there in the same frame.
struct LateCounter : System
{
    std::vector<int> counts;
    void OnUpdate() override { counts.push_back(Entities().CreateQuery<Enemy>().Count()); }
};

TEST(CommandBufferSystems, EndOfSimulationPlaysTheSameFrameAndBeginInitialisationTheNext)
{
    World world;
    Spawner& spawner = world.SimulationGroup().Add<Spawner>();
    LateCounter& late = world.LateSimulationGroup().Add<LateCounter>();
    world.Update(0.02f);
    EXPECT_EQ(world.Entities().CreateQuery<Enemy>().Count(), 1) << "the end-of-simulation one";
    world.Update(0.02f);
    // Frame 2 starts by playing the begin-initialisation buffer of frame 1, which joins the Enemy
    // added at the end of frame 1: two in all.
    EXPECT_EQ(spawner.seen, Names({"frame 1: 0", "frame 2: 2"}));
    // The late group sees the same numbers as Spawner, since no playback happens between them.
    EXPECT_EQ(late.counts, (std::vector<int>{0, 2}));
}

} // namespace
