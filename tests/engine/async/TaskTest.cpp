/*
 * Runs coroutine tasks on the main scheduler and checks when they resume, how they end and where
 * their errors go. A test starts a task, steps frames through the scene fixture and then compares
 * what the coroutine wrote, through pointers to test locals or into a component. Frame numbers
 * serve as the measure of time, and the fixture's collected errors show whether an ending counted
 * as a failure. Work done before the first suspension happens inside Start; what follows needs
 * stepped frames.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <coroutine>
#include <stdexcept>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

class Tasks : public SceneFixture
{
protected:
    // The default of 0.25 s is exact in binary, so four steps add up to exactly 1 s and the
    // expected frame numbers suffer no rounding.
    static void StepFrames(int count, float seconds = 0.25f)
    {
        for (int i = 0; i < count; ++i)
        {
            StepFrame(seconds);
        }
    }
};

// The first stepped frame is number 1, so a result still at 0 means the coroutine never got past
// its delay.
Task<> WaitThenRecord(float seconds, TimeKind kind, int* resumedAtFrame)
{
    co_await Delay(seconds, kind);
    *resumedAtFrame = Time::frameCount();
}

TEST_F(Tasks, ADelayCountsOnItsOwnClock)
{
    struct Row
    {
        const char* name;
        TimeKind kind;
        float timeScale;
        int expectedFrame; // 0: still waiting after 20 frames
    };
    // Each row waits for 1 s. At full speed a frame adds 0.25 s, so the wait ends in frame 4; at
    // half speed it adds 0.125 s, which takes 8 frames. A scale of 0 stops the scaled clock for
    // good but leaves the unscaled one at 4 frames.
    const Row rows[] = {
        {"scaled, full speed", TimeKind::Scaled, 1.0f, 4},
        {"scaled, half speed", TimeKind::Scaled, 0.5f, 8},
        {"scaled, paused", TimeKind::Scaled, 0.0f, 0},
        {"unscaled, paused", TimeKind::Unscaled, 0.0f, 4},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Every row needs its own start, because its expected frame is counted from there.
        ResetEngine();
        Time::SetTimeScale(row.timeScale);
        int resumedAtFrame = 0;
        TaskScheduler::Main().Start("delay", WaitThenRecord(1.0f, row.kind, &resumedAtFrame));
        StepFrames(20); // 0.25 s of real time per frame
        EXPECT_EQ(resumedAtFrame, row.expectedFrame);
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Tasks, WaitUntilIsPolledOncePerFrame)
{
    int polls = 0;
    int resumedAtFrame = 0;
    // The pointers are parameters because those are copied into the coroutine frame, whereas
    // captures would live in the lambda object.
    auto task = [](int* polls, int* resumedAtFrame) -> Task<>
    {
        co_await WaitUntil([polls] { return ++*polls == 3; });
        *resumedAtFrame = Time::frameCount();
    };
    TaskScheduler::Main().Start("wait", task(&polls, &resumedAtFrame));
    EXPECT_EQ(polls, 0) << "the first poll comes in the next update phase";
    StepFrames(8);
    // Eight frames were stepped, yet the count stops at 3: a condition that has held is not polled
    // again.
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(resumedAtFrame, 3);
}

TEST_F(Tasks, NextFrameResumesInTheFollowingFrames)
{
    class Stepper : public Behaviour
    {
    public:
        std::vector<int> frames;

    protected:
        void Update() override
        {
            // Update runs every frame, so without this flag each frame would start another Run and
            // add its own entries.
            if (!_started)
            {
                _started = true;
                StartTask("stepper", Run());
            }
        }

    private:
        Task<> Run()
        {
            frames.push_back(Time::frameCount());
            co_await NextFrame();
            frames.push_back(Time::frameCount());
            co_await NextFrame();
            frames.push_back(Time::frameCount());
        }
        bool _started = false;
    };
    Stepper* stepper = SceneManager::activeScene().CreateGameObject("Stepper")->AddComponent<Stepper>();
    StepFrames(5);
    EXPECT_THAT(stepper->frames, ElementsAre(1, 2, 3)) << "started in frame 1's Update, never twice in one frame";
}

// A coroutine local that counts its own destruction.
struct LocalGuard
{
    // The guard is initialised in place as an aggregate, so no temporary is destroyed and the
    // count rises once per coroutine frame.
    int* destroyed;
    ~LocalGuard() { ++*destroyed; }
};

class Owner : public Behaviour
{
public:
    // These point at test locals because the results are read after the component is gone. They
    // must be set before Begin, as Wait reads them straight away.
    int* polls = nullptr;
    int* localsDestroyed = nullptr;
    bool* resumed = nullptr;

    void Begin() { StartTask("Owner.Wait", Wait()); }

private:
    Task<> Wait()
    {
        LocalGuard guard{localsDestroyed};
        // Copying the pointer lets the predicate count without going through the owner, so a stray
        // late poll would still show up in the test's variable.
        int* pollCounter = polls;
        co_await WaitUntil(
            [this, pollCounter]
            {
                ++*pollCounter;
                return _ready; // reads the owner: must never run once it is gone
            });
        *resumed = true;
    }
    // Nothing sets this, so the wait cannot finish by itself and only the owner's destruction ends
    // it here.
    bool _ready = false;
};

TEST_F(Tasks, DestroyingTheOwnerEndsItsTaskQuietly)
{
    int polls = 0;
    int localsDestroyed = 0;
    bool resumed = false;
    GameObject* object = SceneManager::activeScene().CreateGameObject("Owner");
    Owner* owner = object->AddComponent<Owner>();
    owner->polls = &polls;
    owner->localsDestroyed = &localsDestroyed;
    owner->resumed = &resumed;
    owner->Begin();
    StepFrames(2);
    // Two polls in two frames prove the wait was live, which gives the unchanged count after the
    // destruction its meaning.
    EXPECT_EQ(polls, 2);

    Destroy(object);
    StepFrames(3);
    EXPECT_EQ(polls, 2) << "no poll after the owner is gone";
    EXPECT_FALSE(resumed);
    EXPECT_EQ(localsDestroyed, 1) << "the frame with its locals is destroyed";
    EXPECT_EQ(TaskScheduler::Main().runningCount(), 0u);
    EXPECT_THAT(errors, IsEmpty()) << "cancellation is not a failure";
}

TEST_F(Tasks, CancelThroughTheHandleEndsItAtTheNextSuspension)
{
    int resumedAtFrame = 0;
    TaskHandle handle =
        TaskScheduler::Main().Start("cancelled", WaitThenRecord(0.5f, TimeKind::Scaled, &resumedAtFrame));
    EXPECT_TRUE(handle.IsRunning());
    handle.Cancel();
    // The handle reports the end at once, before another frame is stepped.
    EXPECT_FALSE(handle.IsRunning());
    // The 0.5 s delay would have been over in frame 2, so four frames leave ample room for a wrong
    // resumption to show.
    StepFrames(4);
    EXPECT_EQ(resumedAtFrame, 0);
    EXPECT_EQ(TaskScheduler::Main().runningCount(), 0u);

    CancellationTokenSource source;
    source.Cancel();
    // With a delay of zero, only the cancelled token can keep this task from recording a frame.
    TaskScheduler::Main().Start("never", WaitThenRecord(0.0f, TimeKind::Scaled, &resumedAtFrame), source.Token());
    StepFrames(2);
    EXPECT_EQ(resumedAtFrame, 0) << "a task whose token is already cancelled does not run";
    EXPECT_THAT(errors, IsEmpty());
}

Task<int> Answer()
{
    co_await NextFrame();
    co_return 42;
}

// The suspension comes first, so the exception is thrown when a later frame resumes the coroutine,
// not while the caller is still creating it.
Task<int> Failing()
{
    co_await NextFrame();
    throw std::runtime_error("save is corrupt");
}

TEST_F(Tasks, AnAwaitedTaskHandsBackItsResultOrItsError)
{
    std::vector<std::string> seen;
    auto parent = [](std::vector<std::string>* seen) -> Task<>
    {
        const int answer = co_await Answer();
        seen->push_back("answer " + std::to_string(answer) + " in frame " + std::to_string(Time::frameCount()));
        try
        {
            co_await Failing();
        }
        catch (const std::runtime_error& e)
        {
            seen->push_back(std::string("caught ") + e.what());
        }
    };
    TaskScheduler::Main().Start("parent", parent(&seen));
    StepFrames(4);
    EXPECT_THAT(seen, ElementsAre("answer 42 in frame 1", "caught save is corrupt"));
    EXPECT_THAT(errors, IsEmpty()) << "a caught error is not logged";
}

TEST_F(Tasks, AnEscapingExceptionIsLoggedWithTheTaskName)
{
    auto loader = []() -> Task<>
    {
        co_await NextFrame();
        co_await Failing(); // not caught: ends the whole task
        ADD_FAILURE() << "resumed after the failure";
    };
    // The loader passes its own wait in frame 1, then Failing suspends once more and throws in
    // frame 2.
    TaskScheduler::Main().Start("GameLoader.Load", loader());
    StepFrames(4);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Task \"GameLoader.Load\" failed: save is corrupt");
    EXPECT_EQ(TaskScheduler::Main().runningCount(), 0u);
}

TEST_F(Tasks, AwaitingSomethingTheSchedulerDoesNotKnowIsLoggedAndDropped)
{
    auto stray = []() -> Task<> { co_await std::suspend_always{}; };
    TaskScheduler::Main().Start("stray", stray());
    // No frame has been stepped yet: the task is already dropped by the time Start returns.
    EXPECT_EQ(TaskScheduler::Main().runningCount(), 0u);
    EXPECT_EQ(ErrorsContaining("Task \"stray\" awaited something the task scheduler does not know"), 1);
}

} // namespace
