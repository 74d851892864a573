#include "engine/core/ParallelFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Engine;

// What one call of the callback saw; each range writes only its own entry.
struct Call
{
    size_t begin = 0;
    size_t end = 0;
    std::thread::id thread;
    int calls = 0;
};

// The split is the formula and nothing else: range r holds [count * r / n, count * (r + 1) / n), every
// index once, each range called once, range 0 on the caller; with one thread or a short loop, one range.
TEST(ParallelFor, CutsIntoTheStaticContiguousRanges)
{
    struct Row
    {
        const char* name;
        size_t count;
        size_t grain;
        size_t threads;        // 0: the default
        size_t expectedRanges; // 0: min(count / grain, thread count)
    };
    const Row rows[] = {
        {"one index", 1, 1, 0, 1},           {"shorter than two grains", 511, 256, 0, 1},
        {"two grains", 512, 256, 0, 0},      {"uneven", 1003, 7, 0, 0},
        {"grain 0 counts as 1", 5, 0, 0, 0}, {"forced onto one thread", 100000, 1, 1, 1},
        {"three threads", 100000, 1, 3, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const ScopedParallelThreadLimit limit(row.threads);
        const size_t ranges = ParallelRangeCount(row.count, row.grain);
        const size_t expected = row.expectedRanges != 0
                                    ? row.expectedRanges
                                    : std::min(row.count / std::max<size_t>(row.grain, 1), ParallelThreadCount());
        ASSERT_EQ(ranges, expected);

        std::vector<Call> calls(ranges);
        std::vector<int> visits(row.count, 0);
        ParallelFor(row.count, row.grain,
                    [&](size_t range, size_t begin, size_t end)
                    {
                        calls[range] = {begin, end, std::this_thread::get_id(), calls[range].calls + 1};
                        for (size_t i = begin; i < end; ++i)
                        {
                            ++visits[i];
                        }
                    });
        for (size_t r = 0; r < ranges; ++r)
        {
            SCOPED_TRACE("range " + std::to_string(r));
            EXPECT_EQ(calls[r].calls, 1);
            EXPECT_EQ(calls[r].begin, row.count * r / ranges);
            EXPECT_EQ(calls[r].end, row.count * (r + 1) / ranges);
        }
        EXPECT_EQ(calls[0].thread, std::this_thread::get_id()) << "the caller takes range 0";
        EXPECT_EQ(std::count(visits.begin(), visits.end(), 1), std::ptrdiff_t(row.count)) << "every index once";
    }
}

// Split loops run on the workers (each range on its own thread), and back to back: the pool is reused,
// and a callback taking only (begin, end) works the same.
TEST(ParallelFor, RangesRunOnThreadsOfTheirOwnCallAfterCall)
{
    if (ParallelThreadCount() < 2)
    {
        GTEST_SKIP() << "one hardware thread: nothing to split";
    }
    const size_t count = 1 << 16;
    std::vector<uint32_t> values(count, 0);
    for (uint32_t pass = 1; pass <= 50; ++pass)
    {
        const size_t ranges = ParallelRangeCount(count, 1024);
        std::vector<std::thread::id> threads(ranges);
        ParallelFor(count, 1024,
                    [&](size_t range, size_t begin, size_t end)
                    {
                        threads[range] = std::this_thread::get_id();
                        for (size_t i = begin; i < end; ++i)
                        {
                            values[i] += uint32_t(i) ^ pass;
                        }
                    });
        std::sort(threads.begin(), threads.end());
        ASSERT_EQ(std::unique(threads.begin(), threads.end()), threads.end()) << "pass " << pass;
    }
    ParallelFor(count, 1024,
                [&](size_t begin, size_t end)
                {
                    for (size_t i = begin; i < end; ++i)
                    {
                        values[i] += 1;
                    }
                });
    size_t wrong = 0;
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t expected = 1;
        for (uint32_t pass = 1; pass <= 50; ++pass)
        {
            expected += uint32_t(i) ^ pass;
        }
        wrong += values[i] != expected ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0u);
}

// A loop inside a range runs whole on that range's thread; loops started from two threads at once both
// finish with every index done.
TEST(ParallelFor, NestedAndConcurrentLoopsFinishEveryIndex)
{
    const size_t outer = 64;
    const size_t inner = 4096;
    std::vector<std::atomic<int>> cells(outer * inner);
    ParallelFor(outer, 1,
                [&](size_t begin, size_t end)
                {
                    for (size_t o = begin; o < end; ++o)
                    {
                        const std::thread::id self = std::this_thread::get_id();
                        ParallelFor(inner, 64,
                                    [&](size_t b, size_t e)
                                    {
                                        EXPECT_EQ(std::this_thread::get_id(), self);
                                        for (size_t i = b; i < e; ++i)
                                        {
                                            cells[o * inner + i].fetch_add(1, std::memory_order_relaxed);
                                        }
                                    });
                    }
                });
    const auto loop = [&]
    {
        for (int pass = 0; pass < 20; ++pass)
        {
            ParallelFor(cells.size(), 256,
                        [&](size_t b, size_t e)
                        {
                            for (size_t i = b; i < e; ++i)
                            {
                                cells[i].fetch_add(1, std::memory_order_relaxed);
                            }
                        });
        }
    };
    std::thread other(loop);
    loop();
    other.join();
    size_t wrong = 0;
    for (const std::atomic<int>& cell : cells)
    {
        wrong += cell.load() != 41 ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0u);
}

// Chunks are handed out as threads come free, but each chunk comes once, with its own bounds, to a range the
// split has; a last chunk cut short and a loop too short to split keep the rule.
TEST(ParallelFor, ChunksComeOnceEachWithTheirBounds)
{
    struct Row
    {
        size_t count;
        size_t grain;
        size_t chunk;
    };
    for (const Row row : {Row{10000, 256, 64}, Row{1000, 256, 7}, Row{100, 256, 16}, Row{5, 1, 0}})
    {
        SCOPED_TRACE("count " + std::to_string(row.count) + ", chunk " + std::to_string(row.chunk));
        const size_t size = std::max<size_t>(row.chunk, 1);
        const size_t chunks = (row.count + size - 1) / size;
        const size_t ranges = ParallelRangeCount(row.count, row.grain);
        std::vector<std::atomic<int>> calls(chunks);
        std::vector<std::atomic<int>> visits(row.count);
        std::atomic<bool> wrong{false};
        ParallelForChunks(row.count, row.grain, row.chunk,
                          [&](size_t range, size_t chunk, size_t begin, size_t end)
                          {
                              if (range >= ranges || chunk >= chunks || begin != chunk * size ||
                                  end != std::min(row.count, begin + size))
                              {
                                  wrong = true;
                                  return;
                              }
                              calls[chunk].fetch_add(1);
                              for (size_t i = begin; i < end; ++i)
                              {
                                  visits[i].fetch_add(1);
                              }
                          });
        EXPECT_FALSE(wrong.load());
        EXPECT_TRUE(std::all_of(calls.begin(), calls.end(), [](const std::atomic<int>& c) { return c == 1; }));
        EXPECT_TRUE(std::all_of(visits.begin(), visits.end(), [](const std::atomic<int>& v) { return v == 1; }));
    }
}

// An exception in any range reaches the caller after every range has finished, and the next loop runs.
TEST(ParallelFor, AnExceptionInARangeReachesTheCaller)
{
    const size_t count = 1000;
    const size_t ranges = ParallelRangeCount(count, 1);
    for (size_t throwing = 0; throwing < ranges; ++throwing)
    {
        SCOPED_TRACE("throwing range " + std::to_string(throwing));
        std::vector<int> finished(ranges, 0);
        EXPECT_THROW(ParallelFor(count, 1,
                                 [&](size_t range, size_t, size_t)
                                 {
                                     if (range == throwing)
                                     {
                                         throw std::runtime_error("range failed");
                                     }
                                     finished[range] = 1;
                                 }),
                     std::runtime_error);
        EXPECT_EQ(std::count(finished.begin(), finished.end(), 1), std::ptrdiff_t(ranges - 1));
    }
    std::atomic<size_t> done{0};
    ParallelFor(count, 1, [&](size_t begin, size_t end) { done += end - begin; });
    EXPECT_EQ(done.load(), count);
}

} // namespace
