#pragma once

#include "engine/async/Awaitables.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class TaskScheduler;

namespace Detail
{

// What a handle sees of its task.
struct TaskStatus
{
    bool running = true;
    bool cancelRequested = false;
};

// One started task: its outermost coroutine, the coroutine that is suspended right now and what it waits for.
struct TaskJob
{
    TaskScheduler* scheduler = nullptr;
    std::string name;
    CancellationToken token;
    std::shared_ptr<TaskStatus> status;
    Task<> root;

    bool hasWait = false;
    TaskWait wait;
    std::coroutine_handle<> waiting;
    uint64_t waitPass = 0; // the scheduler pass during or after which the wait began
    int waitFrame = 0;     // the frame in which the wait began
    double due = 0.0;      // for delays: the clock reading at which the task resumes
    bool finished = false;
};

} // namespace Detail

// A handle to a started task. Copies refer to the same task; a default handle refers to none.
class TaskHandle
{
public:
    TaskHandle() = default;

    // Ends the task quietly at its next suspension point: it is never resumed again, and its coroutine frame
    // (with its locals) is destroyed in the next update phase. Nothing is logged.
    void Cancel();
    // True until the task has finished, failed or been cancelled.
    bool IsRunning() const;

private:
    friend class TaskScheduler;
    explicit TaskHandle(std::shared_ptr<Detail::TaskStatus> status) : _status(std::move(status)) {}

    std::shared_ptr<Detail::TaskStatus> _status;
};

// Runs tasks on the frame loop. Every resumption happens in Update, which the frame calls once per frame in
// the update phase, after the behaviours' Update. Tasks run on the main thread only.
//
// Cancellation: a task is cancelled by its handle or by the token it was started with (an owner's destroy
// token, so destroying the owner cancels the task). A cancelled task ends quietly at its next suspension
// point: the scheduler checks before every resumption and before every poll of a WaitUntil predicate.
// Failure: an exception escaping the task (or thrown by one of its WaitUntil predicates) ends it and is
// written to the error log with the task's name.
class TaskScheduler
{
public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // The scheduler the frame loop runs.
    static TaskScheduler& Main();

    // Starts `task` at once: it runs synchronously up to its first suspension, then in the update phases.
    // `name` appears in the error log if the task fails. A task whose token is already cancelled does not run.
    // An empty task is logged and not started.
    TaskHandle Start(std::string name, Task<> task, CancellationToken token = {});

    // The update phase: ends cancelled tasks, then resumes those whose wait is over, in the order they were
    // started. Tasks started during this call run their first step at once and are checked from the next call.
    void Update();

    // Ends every task at once and quietly (tests, shutdown). Must not be called from inside a task.
    void CancelAll();

    // Tasks started and not yet finished.
    size_t runningCount() const;

private:
    friend void Detail::SuspendJob(Detail::TaskJob* job, Detail::TaskWait wait, std::coroutine_handle<> handle);

    enum class WaitResult
    {
        Waiting,
        Over,
        Failed,
    };

    void Resume(Detail::TaskJob& job);
    void Settle(Detail::TaskJob& job);
    WaitResult CheckWait(Detail::TaskJob& job);
    static bool IsCancelled(const Detail::TaskJob& job);
    static void Finish(Detail::TaskJob& job);
    void MergeJoining();

    std::vector<std::unique_ptr<Detail::TaskJob>> _jobs;
    std::vector<std::unique_ptr<Detail::TaskJob>> _joining; // started while Update walks _jobs
    uint64_t _pass = 0;
    bool _walking = false;
};

} // namespace Engine
