#include "engine/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine
{

namespace
{

constexpr size_t kMaxThreads = 8; // a phone has 4 to 8 cores; more threads only add waking up

// Set while a thread runs a range: a loop started inside one runs on that thread.
thread_local bool tInsideRange = false;

std::atomic<size_t> gThreadLimit{0};

size_t DefaultThreadCount()
{
    static const size_t kCount = []
    {
        size_t count = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxThreads);
        if (const char* value = std::getenv("OUTPOST_THREADS"))
        {
            const long asked = std::strtol(value, nullptr, 10);
            if (asked >= 1)
            {
                count = std::min(count, size_t(asked));
            }
        }
        return count;
    }();
    return kCount;
}

// How long a thread that waits for a worker, or a worker that waits for its next job, keeps checking before
// it sleeps: a frame hands out its loops a few tenths of a millisecond apart, and waking a sleeping thread
// takes longer than many a range does.
constexpr std::chrono::microseconds kSpinTime{300};

void Relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
}

// Waits until `value` is no longer `old`: checking for a while, then asleep.
void WaitWhile(const std::atomic<uint32_t>& value, uint32_t old)
{
    const auto start = std::chrono::steady_clock::now();
    for (int check = 1;; ++check)
    {
        if (value.load(std::memory_order_acquire) != old)
        {
            return;
        }
        Relax();
        if (check % 64 == 0 && std::chrono::steady_clock::now() - start > kSpinTime)
        {
            break;
        }
    }
    while (value.load(std::memory_order_acquire) == old)
    {
        value.wait(old, std::memory_order_acquire);
    }
}

// Where range `range` of `ranges` over [0, count) begins (and the range before it ends): fixed by the three.
size_t RangeStart(size_t count, size_t range, size_t ranges)
{
    return count * range / ranges;
}

// The sleeping worker threads. Each has a slot of its own: the caller fills a slot's job and raises its
// ticket, the worker runs the job and counts it off in `_remaining`. Only the workers that get a range are
// woken. A ticket's low half counts jobs and its high half wake-ups without a job (Nudge), after which the
// worker checks for work again for a while.
class WorkerPool
{
public:
    explicit WorkerPool(size_t workers) : _slots(workers)
    {
        _threads.reserve(workers);
        for (size_t i = 0; i < workers; ++i)
        {
            _threads.emplace_back([this, i] { Work(_slots[i]); });
        }
    }

    ~WorkerPool()
    {
        for (Slot& slot : _slots)
        {
            slot.stop = true;
            slot.ticket.fetch_add(1, std::memory_order_release);
            slot.ticket.notify_one();
        }
        for (std::thread& thread : _threads)
        {
            thread.join();
        }
    }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    size_t Workers() const { return _slots.size(); }

    // Wakes every worker without giving it a job.
    void Nudge()
    {
        for (Slot& slot : _slots)
        {
            slot.ticket.fetch_add(kNudge, std::memory_order_release);
            slot.ticket.notify_one();
        }
    }
    std::mutex& Dispatch() { return _dispatch; }

    // Ranges 1..ranges-1 go to the workers, range 0 to the caller. Requires Dispatch() held and
    // ranges - 1 <= Workers().
    void Run(size_t count, size_t ranges, void* context, Detail::RangeCall call)
    {
        // Every job is handed out first; then the caller wakes two workers, and each worker wakes two more
        // before it starts (a tree), so that no thread waits for more than a few wake-ups in a row. A worker
        // still awake takes its job as soon as its ticket rises, and wakes its part of the tree at once: the
        // tickets rise from the last worker to the first, so that by then every worker below it has its job.
        _remaining.store(uint32_t(ranges - 1), std::memory_order_relaxed);
        _woken = ranges - 1;
        for (size_t range = ranges - 1; range >= 1; --range)
        {
            Slot& slot = _slots[range - 1];
            slot.job = {context, call, range, RangeStart(count, range, ranges), RangeStart(count, range + 1, ranges)};
            slot.error = nullptr;
            slot.ticket.fetch_add(1, std::memory_order_release);
        }
        WakeFrom(0);

        std::exception_ptr error;
        RunJob({context, call, 0, 0, RangeStart(count, 1, ranges)}, error);
        for (uint32_t left = _remaining.load(std::memory_order_acquire); left != 0;
             left = _remaining.load(std::memory_order_acquire))
        {
            WaitWhile(_remaining, left);
        }

        for (size_t range = 1; range < ranges && error == nullptr; ++range)
        {
            error = _slots[range - 1].error;
        }
        if (error != nullptr)
        {
            std::rethrow_exception(error);
        }
    }

private:
    struct Job
    {
        void* context = nullptr;
        Detail::RangeCall call = nullptr;
        size_t range = 0;
        size_t begin = 0;
        size_t end = 0;
    };

    static constexpr uint32_t kNudge = 1u << 16;
    static bool HasJob(uint32_t ticket, uint32_t seen) { return ((ticket ^ seen) & (kNudge - 1)) != 0; }

    // One cache line each, so that one worker's ticket does not share a line with another's job.
    struct alignas(64) Slot
    {
        std::atomic<uint32_t> ticket{0};
        bool stop = false;
        Job job;
        std::exception_ptr error;
    };

    static void RunJob(const Job& job, std::exception_ptr& error)
    {
        tInsideRange = true;
        try
        {
            job.call(job.context, job.range, job.begin, job.end);
        }
        catch (...)
        {
            error = std::current_exception();
        }
        tInsideRange = false;
    }

    // Wakes the two workers below `node` in the tree (node 0 is the caller, node k the worker of slot k-1).
    void WakeFrom(size_t node)
    {
        for (size_t child = 2 * node + 1; child <= 2 * node + 2 && child <= _woken; ++child)
        {
            _slots[child - 1].ticket.notify_one();
        }
    }

    void Work(Slot& slot)
    {
        uint32_t seen = 0;
        for (;;)
        {
            WaitWhile(slot.ticket, seen);
            const uint32_t ticket = slot.ticket.load(std::memory_order_acquire);
            const bool job = HasJob(ticket, seen);
            seen = ticket;
            if (slot.stop)
            {
                return;
            }
            if (!job)
            {
                continue; // nudged: awake for a while, in case a loop comes
            }
            WakeFrom(size_t(&slot - _slots.data()) + 1);
            RunJob(slot.job, slot.error);
            // The last one done wakes the caller; after this the caller may reuse the slot.
            if (_remaining.fetch_sub(1, std::memory_order_acq_rel) == 1)
            {
                _remaining.notify_one();
            }
        }
    }

    std::vector<Slot> _slots;
    std::vector<std::thread> _threads;
    std::atomic<uint32_t> _remaining{0};
    size_t _woken = 0; // the workers of this loop; written before the tickets are raised
    std::mutex _dispatch;
};

WorkerPool& Pool()
{
    static WorkerPool pool(DefaultThreadCount() - 1);
    return pool;
}

void RunInline(size_t count, size_t ranges, void* context, Detail::RangeCall call)
{
    for (size_t range = 0; range < ranges; ++range)
    {
        call(context, range, RangeStart(count, range, ranges), RangeStart(count, range + 1, ranges));
    }
}

} // namespace

void WakeParallelWorkers()
{
    if (ParallelThreadCount() > 1 && !tInsideRange)
    {
        Pool().Nudge();
    }
}

size_t ParallelThreadCount()
{
    const size_t limit = gThreadLimit.load(std::memory_order_relaxed);
    const size_t count = DefaultThreadCount();
    return limit == 0 ? count : std::min(count, limit);
}

void SetParallelThreadLimit(size_t threads)
{
    gThreadLimit.store(threads, std::memory_order_relaxed);
}

size_t ParallelRangeCount(size_t count, size_t grain)
{
    return std::clamp<size_t>(count / std::max<size_t>(grain, 1), 1, ParallelThreadCount());
}

namespace Detail
{

void RunRanges(size_t count, size_t ranges, void* context, RangeCall call)
{
    if (ranges <= 1 || tInsideRange)
    {
        RunInline(count, ranges, context, call);
        return;
    }
    WorkerPool& pool = Pool();
    std::unique_lock lock(pool.Dispatch(), std::try_to_lock);
    if (!lock.owns_lock() || ranges - 1 > pool.Workers())
    {
        RunInline(count, ranges, context, call);
        return;
    }
    pool.Run(count, ranges, context, call);
}

} // namespace Detail

} // namespace Engine
