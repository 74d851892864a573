/*
 * Drives coroutines as jobs on the frame loop. Start runs a task synchronously until it suspends,
 * SuspendJob records what it waits for, and Update polls that wait and either resumes the job or
 * finishes it. Resume hands over to Settle, which decides whether the job ended or has a new wait.
 * The pass counter keeps a wait from being checked in the pass that recorded it, and the walking
 * flag sends newly started jobs to a side list until the walk is over.
 */
#include "engine/async/TaskScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Engine
{

namespace
{

double ClockNow(TimeKind kind)
{
    return kind == TimeKind::Unscaled ? Time::unscaledTime() : Time::time();
}

// Rethrowing is the way to reach the exception's message through an exception_ptr, so error must
// not be null.
std::string Describe(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "an exception that is not a std::exception";
    }
}

void LogFailure(const Detail::TaskJob& job, const std::exception_ptr& error)
{
    Log::Error(Format("Task \"{0}\" failed: {1}", {job.name, Describe(error)}));
}

} // namespace

namespace Detail
{

void SuspendJob(TaskJob* job, TaskWait wait, std::coroutine_handle<> handle)
{
    // Catches NaN and infinity as well as negatives: an infinite or NaN due time would never be
    // reached.
    if (wait.kind == TaskWait::Kind::Delay && !(std::isfinite(wait.seconds) && wait.seconds >= 0.0f))
    {
        Log::Error(Format("Task \"{0}\": a delay of {1} seconds is not a duration; waiting 0 seconds instead",
                          {job->name, std::to_string(wait.seconds)}));
        wait.seconds = 0.0f;
    }
    job->hasWait = true;
    // This is the innermost suspended coroutine, not necessarily the root, so Resume continues
    // directly where the task stopped.
    job->waiting = handle;
    job->waitPass = job->scheduler->_pass;
    job->waitFrame = Time::frameCount();
    // A 2.5 second delay begun at clock reading 10.0 is due at 12.5, on the clock its time kind
    // selects.
    job->due = wait.kind == TaskWait::Kind::Delay ? ClockNow(wait.timeKind) + wait.seconds : 0.0;
    job->wait = std::move(wait);
}

} // namespace Detail

// Only raises a flag. IsRunning turns false at once, but runningCount still includes the job until
// the scheduler finishes it.
void TaskHandle::Cancel()
{
    if (_status)
    {
        _status->cancelRequested = true;
    }
}

bool TaskHandle::IsRunning() const
{
    return _status && _status->running && !_status->cancelRequested;
}

TaskScheduler::~TaskScheduler()
{
    CancelAll();
}

TaskScheduler& TaskScheduler::Main()
{
    static TaskScheduler scheduler;
    return scheduler;
}

TaskHandle TaskScheduler::Start(std::string name, Task<> task, CancellationToken token)
{
    if (!task.IsValid())
    {
        Log::Error(Format("Task \"{0}\" was started without a coroutine; nothing runs", {name}));
        return {};
    }
    // Jobs live on the heap because promises keep a raw pointer to them, which must survive growth
    // of the job vectors.
    auto job = std::make_unique<Detail::TaskJob>();
    job->scheduler = this;
    job->name = std::move(name);
    job->token = std::move(token);
    job->status = std::make_shared<Detail::TaskStatus>();
    job->root = std::move(task);
    job->root.handle().promise().job = job.get();
    TaskHandle handle(job->status);

    if (IsCancelled(*job))
    {
        Finish(*job);
        return handle;
    }
    job->waiting = job->root.handle();
    Resume(*job);
    if (!job->finished)
    {
        (_walking ? _joining : _jobs).push_back(std::move(job));
    }
    return handle;
}

void TaskScheduler::Update()
{
    // Advanced before the walk, so a wait recorded during pass 5 carries 5 and is first checked in
    // pass 6.
    ++_pass;
    _walking = true;
    // Index loop: finishing a job destroys its frame, whose destructors may start tasks (they join later).
    for (size_t i = 0; i < _jobs.size(); ++i)
    {
        Detail::TaskJob& job = *_jobs[i];
        if (job.finished)
        {
            continue;
        }
        if (IsCancelled(job))
        {
            Finish(job);
            continue;
        }
        switch (CheckWait(job))
        {
        case WaitResult::Over:
            Resume(job);
            break;
        case WaitResult::Failed:
            Finish(job);
            break;
        case WaitResult::Waiting:
            break;
        }
    }
    _walking = false;
    MergeJoining();
}

void TaskScheduler::CancelAll()
{
    // Frame destructors may start tasks. The flag diverts them to _joining, where the second loop,
    // rereading the size, finishes them too.
    _walking = true;
    for (size_t i = 0; i < _jobs.size(); ++i)
    {
        Finish(*_jobs[i]);
    }
    for (size_t i = 0; i < _joining.size(); ++i)
    {
        Finish(*_joining[i]);
    }
    _walking = false;
    _jobs.clear();
    _joining.clear();
}

size_t TaskScheduler::runningCount() const
{
    const auto running = [](const std::unique_ptr<Detail::TaskJob>& job) { return !job->finished; };
    return static_cast<size_t>(std::count_if(_jobs.begin(), _jobs.end(), running) +
                               std::count_if(_joining.begin(), _joining.end(), running));
}

void TaskScheduler::Resume(Detail::TaskJob& job)
{
    // Cleared before resuming so that Settle can tell a newly recorded wait from the old one.
    job.hasWait = false;
    job.wait.predicate = nullptr;
    std::coroutine_handle<> next = std::exchange(job.waiting, {});
    // May run several coroutines: a finished child passes control to its parent, and this returns
    // once one suspends without handing over.
    next.resume();
    Settle(job);
}

void TaskScheduler::Settle(Detail::TaskJob& job)
{
    if (job.root.IsDone())
    {
        // Holds its own reference to the exception. A child's exception arrives here only if no
        // awaiting task caught it.
        const std::exception_ptr error = job.root.handle().promise().exception;
        if (error)
        {
            LogFailure(job, error);
        }
        Finish(job);
        return;
    }
    if (!job.hasWait)
    {
        // Only engine awaitables and other tasks may be awaited: nothing would ever resume this one.
        Log::Error(
            Format("Task \"{0}\" awaited something the task scheduler does not know; the task is dropped", {job.name}));
        Finish(job);
    }
}

TaskScheduler::WaitResult TaskScheduler::CheckWait(Detail::TaskJob& job)
{
    if (!job.hasWait || _pass <= job.waitPass)
    {
        return WaitResult::Waiting;
    }
    switch (job.wait.kind)
    {
    case Detail::TaskWait::Kind::NextFrame:
        // Two updates within one frame do not end this wait; begun in frame 7, it needs frame 8 or
        // later.
        return Time::frameCount() > job.waitFrame ? WaitResult::Over : WaitResult::Waiting;
    case Detail::TaskWait::Kind::Delay:
        return ClockNow(job.wait.timeKind) >= job.due ? WaitResult::Over : WaitResult::Waiting;
    case Detail::TaskWait::Kind::Until:
        try
        {
            return job.wait.predicate() ? WaitResult::Over : WaitResult::Waiting;
        }
        catch (...)
        {
            // The predicate runs outside the coroutine, so the task itself cannot catch this
            // exception.
            LogFailure(job, std::current_exception());
            return WaitResult::Failed;
        }
    }
    return WaitResult::Waiting;
}

bool TaskScheduler::IsCancelled(const Detail::TaskJob& job)
{
    return job.status->cancelRequested || job.token.IsCancellationRequested();
}

void TaskScheduler::Finish(Detail::TaskJob& job)
{
    if (job.finished)
    {
        return;
    }
    // The job is marked finished before its frame is destroyed, so destructors that query it see
    // it as ended and a repeated Finish returns early.
    job.finished = true;
    job.status->running = false;
    job.hasWait = false;
    job.waiting = {};
    job.wait.predicate = nullptr;
    // Destroys the outermost frame, and with it every awaited task's frame and all their locals.
    Task<> root = std::move(job.root);
}

void TaskScheduler::MergeJoining()
{
    // Removal waits until the walk is over, so indexes stay valid, and it keeps the remaining jobs
    // in order.
    std::erase_if(_jobs, [](const std::unique_ptr<Detail::TaskJob>& job) { return job->finished; });
    for (auto& job : _joining)
    {
        if (!job->finished)
        {
            _jobs.push_back(std::move(job));
        }
    }
    _joining.clear();
}

} // namespace Engine
