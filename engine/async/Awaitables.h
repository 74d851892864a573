#pragma once

#include "engine/async/Task.h"

#include <coroutine>
#include <functional>

namespace Engine
{

// Which clock a delay counts on: game time (stops while the time scale is 0) or real time.
enum class TimeKind
{
    Scaled,
    Unscaled,
};

namespace Detail
{

// What a suspended task waits for before the scheduler resumes it in the update phase.
struct TaskWait
{
    enum class Kind
    {
        NextFrame,
        Until,
        Delay,
    };

    Kind kind = Kind::NextFrame;
    std::function<bool()> predicate;
    float seconds = 0.0f;
    TimeKind timeKind = TimeKind::Scaled;
};

// Registers the wait of a job's innermost coroutine with the scheduler (TaskScheduler.cpp).
void SuspendJob(TaskJob* job, TaskWait wait, std::coroutine_handle<> handle);

class TaskWaitAwaiter
{
public:
    explicit TaskWaitAwaiter(TaskWait wait) : _wait(std::move(wait)) {}

    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle)
    {
        SuspendJob(JobOf(handle), std::move(_wait), handle);
    }
    void await_resume() const noexcept {}

private:
    TaskWait _wait;
};

} // namespace Detail

// Resumes the task in the update phase of a later frame than the one it is awaited in.
inline Detail::TaskWaitAwaiter NextFrame()
{
    return Detail::TaskWaitAwaiter(Detail::TaskWait{Detail::TaskWait::Kind::NextFrame, {}, 0.0f, TimeKind::Scaled});
}

// Polls `predicate` once per frame in the update phase, starting with the first update phase after the await,
// and resumes the task in the phase where it answers true. The predicate is not called once the task is
// cancelled, so it may read the owner's fields.
inline Detail::TaskWaitAwaiter WaitUntil(std::function<bool()> predicate)
{
    return Detail::TaskWaitAwaiter(
        Detail::TaskWait{Detail::TaskWait::Kind::Until, std::move(predicate), 0.0f, TimeKind::Scaled});
}

// Resumes the task in the first update phase at which `seconds` have passed on the chosen clock since the
// await; never in the phase of the await itself, so Delay(0) waits for the next update phase. A negative or
// non-finite delay is logged and taken as 0.
inline Detail::TaskWaitAwaiter Delay(float seconds, TimeKind kind = TimeKind::Scaled)
{
    return Detail::TaskWaitAwaiter(Detail::TaskWait{Detail::TaskWait::Kind::Delay, {}, seconds, kind});
}

} // namespace Engine
