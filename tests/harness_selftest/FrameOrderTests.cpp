/*
 * Checks the order in which a frame runs its parts and how many fixed steps a given frame time
 * yields. Systems, hooks, a behaviour, a task and a tween write labels into one shared journal; a
 * test clears it, steps the frame of interest and compares the labels or their counts. The last
 * test drives a bare World by hand, without the harness or a scene.
 */
#include "harness/GameHarness.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Time.h"
#include "engine/ecs/System.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace Engine;

std::vector<std::string>& FrameJournal()
{
    // One list for the whole process, made on first use. Nothing empties it between tests, so a
    // test must clear it before the part it checks.
    static std::vector<std::string> journal;
    return journal;
}

void Note(std::string what)
{
    FrameJournal().push_back(std::move(what));
}

// Notes its label every time it runs.
struct NotingSystem : System
{
    explicit NotingSystem(const char* label) : _label(label) {}
    void OnCreate() override { SetAlwaysUpdate(true); }
    void OnUpdate() override { Note(_label); }

private:
    // Only the pointer is kept, so the label must outlive the system; the types below pass string
    // literals.
    const char* _label;
};
// Each group gets a type of its own because Add<T>() is given no arguments here, so the label has
// to come from a default constructor.
struct InitSystem : NotingSystem
{
    InitSystem() : NotingSystem("init system") {}
};
struct FixedSystem : NotingSystem
{
    FixedSystem() : NotingSystem("fixed system") {}
};
struct DefaultSystem : NotingSystem
{
    DefaultSystem() : NotingSystem("default system") {}
};
struct LateSystem : NotingSystem
{
    LateSystem() : NotingSystem("late system") {}
};

// Waits before each note, so starting it notes nothing yet. The loop has no end of its own; the
// harness cancels running tasks when it resets.
Task<> NoteEveryFrame()
{
    for (;;)
    {
        co_await NextFrame();
        Note("task");
    }
}

// Notes its phases, and starts a task and a tween that note theirs.
class FrameRecorder final : public Behaviour
{
public:
    int fixedUpdatesThisFrame = 0;

    void BeginFrame() { fixedUpdatesThisFrame = 0; }

protected:
    void Start() override
    {
        StartTask("note every frame", NoteEveryFrame());
        // 1000 s is far longer than any test here plays, so the tween is still running in the
        // frame that is checked.
        Tween::Value(0.0f, 1.0f, 1000.0f, [](float) { Note("tween"); });
    }
    void FixedUpdate() override
    {
        ++fixedUpdatesThisFrame;
        Note("FixedUpdate");
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

GameHarnessOptions EngineOnly()
{
    GameHarnessOptions options;
    options.registerGameSystems = false;
    return options;
}

FrameRecorder* AddRecorder(GameHarness& game)
{
    FrameRecorder* recorder = nullptr;
    game.BuildScene([&](Scene& scene)
                    { recorder = scene.CreateGameObject("Recorder")->AddComponent<FrameRecorder>(); });
    return recorder;
}

TEST(GameLoop, RunsTheFrameInItsOrder)
{
    GameHarness game(EngineOnly());
    game.world().InitializationGroup().Add<InitSystem>();
    game.world().FixedStepGroup().Add<FixedSystem>();
    game.world().SimulationGroup().Add<DefaultSystem>();
    game.world().LateSimulationGroup().Add<LateSystem>();
    game.loop().AddHook(FrameHook::Input, [](float) { Note("input"); });
    game.loop().AddHook(FrameHook::Render, [](float) { Note("render"); });
    AddRecorder(game);
    game.StepFrame(0.0f); // Start, the task's first wait and the tween's first step happen here
    FrameJournal().clear();

    game.StepFrame(0.05f); // two and a half fixed steps of 0.02 s

    // The two fixed steps show up in two places: behaviours get both FixedUpdate calls before
    // Update, while the fixed systems run after the tween and ahead of the default systems.
    EXPECT_EQ(FrameJournal(), (std::vector<std::string>{"input", "init system", "FixedUpdate", "FixedUpdate", "Update",
                                                        "task", "tween", "fixed system", "fixed system",
                                                        "default system", "late system", "LateUpdate", "render"}));
}

TEST(GameLoop, RunsAsManyFixedUpdatesAsFixedStepSystems)
{
    struct Row
    {
        const char* name;
        float timeScale;
        float timestep;
        std::vector<float> frameTimes;
        std::vector<int> expectedSteps;
    };
    const float sixtieth = 1.0f / 60.0f;
    // Unused time carries over: a 0.05 s frame gives 2 steps and leaves 0.01 s, so the next has
    // 0.06 s for 3. A 1 s frame would need 50 steps but runs 8, and the rest is not made up, as
    // the next frame runs 1. Scaled time is what counts: 0.04 s at half speed is one step of 0.02
    // s.
    const std::vector<Row> rows{
        {"sixtieths", 1.0f, 0.02f, {sixtieth, sixtieth, sixtieth, sixtieth, sixtieth, sixtieth}, {0, 1, 1, 1, 1, 1}},
        {"remainder carries", 1.0f, 0.02f, {0.05f, 0.05f}, {2, 3}},
        {"long frame is capped", 1.0f, 0.02f, {1.0f, 0.02f}, {8, 1}},
        {"half speed", 0.5f, 0.02f, {0.04f, 0.04f, 0.04f}, {1, 1, 1}},
        {"paused", 0.0f, 0.02f, {0.1f, 0.1f}, {0, 0}},
        {"thirtieth step", 1.0f, 1.0f / 30.0f, {sixtieth, sixtieth, sixtieth}, {0, 1, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameHarness game(EngineOnly());
        game.world().FixedStepGroup().Add<FixedSystem>();
        game.world().FixedStepGroup().SetTimestep(row.timestep);
        FrameRecorder* recorder = AddRecorder(game);
        // Has to follow the harness's construction, which resets the clock.
        Time::SetTimeScale(row.timeScale);
        for (size_t frame = 0; frame < row.frameTimes.size(); ++frame)
        {
            SCOPED_TRACE("frame " + std::to_string(frame));
            recorder->BeginFrame();
            FrameJournal().clear();

            game.StepFrame(row.frameTimes[frame]);

            const int fixedSystemRuns = int(std::count(FrameJournal().begin(), FrameJournal().end(), "fixed system"));
            EXPECT_EQ(recorder->fixedUpdatesThisFrame, row.expectedSteps[frame]);
            EXPECT_EQ(fixedSystemRuns, row.expectedSteps[frame]);
            EXPECT_EQ(game.world().FixedStepGroup().StepsLastFrame(), row.expectedSteps[frame]);
            EXPECT_EQ(game.loop().FixedStepsLastFrame(), row.expectedSteps[frame]);
            EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), row.timestep) << "behaviours see the fixed group's step";
        }
    }
}

TEST(GameLoop, ForwardsFocusAndQuitToTheBehaviours)
{
    GameHarness game(EngineOnly());
    AddRecorder(game);
    game.StepFrame(0.0f);
    FrameJournal().clear();

    // These calls reach the behaviour directly, with no frame stepped, so the journal holds just
    // these three notes.
    game.loop().SendFocusChanged(false);
    game.loop().SendFocusChanged(true);
    game.loop().SendQuit();

    EXPECT_EQ(FrameJournal(), (std::vector<std::string>{"Focus(false)", "Focus(true)", "Quit"}));
}

// The planned steps replace the group's own reading of the frame time, once.
TEST(FixedStepPlan, TheGroupRunsThePlannedStepsThenReadsTheFrameTimeAgain)
{
    World world;
    world.FixedStepGroup().Add<FixedSystem>();
    FrameJournal().clear();
    world.SetFrameDeltaTime(0.0f);
    world.UpdateInitialization();

    // Two steps use 0.04 s of the 0.05 s and leave 0.01 s. The plan makes UpdateSimulation run
    // them although the frame time was set to 0.
    EXPECT_EQ(world.FixedStepGroup().PlanSteps(0.05f), 2);
    world.UpdateSimulation();

    EXPECT_EQ(world.FixedStepGroup().StepsLastFrame(), 2) << "the plan, not the frame's 0 s";
    EXPECT_EQ(FrameJournal().size(), 2u);
    EXPECT_NEAR(world.FixedStepGroup().ElapsedTime(), 0.04, 1e-9);
    // The plan is used up by now, so the 0.01 s left over and this frame's 0.01 s together make
    // one step of 0.02 s.
    world.Update(0.01f);
    EXPECT_EQ(world.FixedStepGroup().StepsLastFrame(), 1) << "the planned frame's remainder (0.01 s) carried over";
}

} // namespace
