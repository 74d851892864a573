#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace Engine
{

// Splitting a loop over worker threads, for the few updates where a benchmark shows it pays (the transform
// hierarchy, the crowd's pair search, the characters' turns). Everything else runs on the main thread in
// entity order.
//
// The split is static: [0, count) is cut into ParallelRangeCount(count, grain) contiguous ranges of nearly
// equal size, range r being [count * r / n, count * (r + 1) / n). Which indices a range holds depends only on
// the count, the grain and the thread count, never on timing, so a callback that writes only what its own
// indices own gives the same bits however the threads are scheduled. The calling thread takes range 0 and
// returns once every range is done.
//
// The worker threads (the thread count less one) are created on first use and joined at exit; between
// calls they keep checking for work for a few tenths of a millisecond, then sleep (as does a caller waiting
// for its workers). A ParallelFor inside a range, or one called while another thread's is running, runs its
// ranges one after the other on its own thread.

// The threads a loop is split over, the caller included: min(hardware threads, 8), or the limit set by
// SetParallelThreadLimit, or by the environment variable OUTPOST_THREADS at start-up (1 runs everything on
// the caller).
size_t ParallelThreadCount();

// Wakes the worker threads that sleep, so that a loop started within the next few tenths of a millisecond
// finds them awake: for a caller with a loop coming after some work of its own.
void WakeParallelWorkers();

// Caps the thread count at `threads` (1: every loop runs on the caller); 0 goes back to the default. For
// tests that compare a split update with a single-threaded one. Call it between loops, not during one.
void SetParallelThreadLimit(size_t threads);

// Caps the thread count for its lifetime, as SetParallelThreadLimit does, and goes back to the default after.
class ScopedParallelThreadLimit
{
public:
    explicit ScopedParallelThreadLimit(size_t threads) { SetParallelThreadLimit(threads); }
    ~ScopedParallelThreadLimit() { SetParallelThreadLimit(0); }
    ScopedParallelThreadLimit(const ScopedParallelThreadLimit&) = delete;
    ScopedParallelThreadLimit& operator=(const ScopedParallelThreadLimit&) = delete;
};

// The number of ranges ParallelFor(count, grain, ...) cuts into: as many as there are threads, but each
// with at least `grain` indices (so a loop of fewer than 2 * grain indices is one range, run on the
// caller). At least 1; `grain` 0 counts as 1.
size_t ParallelRangeCount(size_t count, size_t grain);

namespace Detail
{
using RangeCall = void (*)(void* context, size_t range, size_t begin, size_t end);
// Runs call(context, r, begin, end) for each of `ranges` ranges of [0, count). The first exception a range
// throws is rethrown on the caller once every range has finished.
void RunRanges(size_t count, size_t ranges, void* context, RangeCall call);
} // namespace Detail

// Calls fn(begin, end), or fn(range, begin, end) where a range keeps scratch of its own (range <
// ParallelRangeCount(count, grain)), once for each range of [0, count), on several threads at once.
// Requires that ranges never write the same memory and that nothing changes what they read while they
// run; fn must not return before its range's work is done.
template <class F>
void ParallelFor(size_t count, size_t grain, F&& fn)
{
    if (count == 0)
    {
        return;
    }
    using Fn = std::remove_reference_t<F>;
    const Detail::RangeCall call = [](void* context, size_t range, size_t begin, size_t end)
    {
        Fn& f = *static_cast<Fn*>(context);
        if constexpr (std::is_invocable_v<Fn&, size_t, size_t, size_t>)
        {
            f(range, begin, end);
        }
        else
        {
            (void)range;
            f(begin, end);
        }
    };
    Detail::RunRanges(count, ParallelRangeCount(count, grain), const_cast<void*>(static_cast<const void*>(&fn)), call);
}

// Calls fn(range, chunk, begin, end) once for each chunk of `chunkSize` indices of [0, count) (chunk c being
// [c * chunkSize, min(count, (c + 1) * chunkSize))), on ParallelRangeCount(count, grain) threads that each take
// the next chunk as they come free: for work whose cost varies along the indices. Which range (thread) takes a
// chunk depends on timing, so a callback keeps the bits the same on any schedule when it writes only what its
// chunk owns, using its range's scratch for nothing a result depends on. Requires as ParallelFor does.
template <class F>
void ParallelForChunks(size_t count, size_t grain, size_t chunkSize, F&& fn)
{
    const size_t size = std::max<size_t>(chunkSize, 1);
    const size_t chunks = (count + size - 1) / size;
    std::atomic<size_t> next{0};
    ParallelFor(ParallelRangeCount(count, grain), 1,
                [&](size_t range, size_t, size_t)
                {
                    for (size_t chunk = next.fetch_add(1, std::memory_order_relaxed); chunk < chunks;
                         chunk = next.fetch_add(1, std::memory_order_relaxed))
                    {
                        fn(range, chunk, chunk * size, std::min(count, (chunk + 1) * size));
                    }
                });
}

} // namespace Engine
