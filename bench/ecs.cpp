// The ECS update loop against the same update over plain arrays: 1M entities with a position and a
// velocity, position += velocity × dt. The goal is a query within 1.2× of the plain loop; the
// QueryToPlainRatio benchmark reports the ratio as a counter.

#include "engine/ecs/EntityManager.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <chrono>
#include <span>
#include <vector>

namespace
{

using namespace Engine;

// A type of its own, because the entity manager tells components apart by their type and two bare
// vec3 would be one and the same.
struct Position
{
    glm::vec3 value{0.0f};
};

struct Velocity
{
    glm::vec3 value{0.0f};
};

constexpr int kEntityCount = 1'000'000;
constexpr float kDeltaTime = 1.0f / 60.0f;

// Small velocities that differ between entities, used by the arrays and the entities alike so both
// sides do the same sums. For i = 8 it gives (1, 1, -2) * 0.1 = (0.1, 0.1, -0.2).
glm::vec3 VelocityOf(int i)
{
    return glm::vec3(float(i % 7), 1.0f, -float(i % 3)) * 0.1f;
}

// The baseline: two plain vectors walked by index. They are filled before the timed loop, so only
// the additions are measured.
void PlainArrays(benchmark::State& state)
{
    std::vector<glm::vec3> positions(kEntityCount, glm::vec3(0.0f));
    std::vector<glm::vec3> velocities(kEntityCount);
    for (int i = 0; i < kEntityCount; ++i)
    {
        velocities[size_t(i)] = VelocityOf(i);
    }
    for (auto _ : state)
    {
        for (size_t i = 0; i < positions.size(); ++i)
        {
            positions[i] += velocities[i] * kDeltaTime;
        }
        // Makes the compiler treat memory as read and written here, so it has to store the results
        // of each pass instead of merging or dropping passes.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(positions.data());
    // Each iteration updates every entity once, so this lets the library report entities per
    // second.
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

// A manager holding kEntityCount entities with Position and Velocity, in one table.
EntityManager& Populated()
{
    // Built on the first call and shared by the query benchmarks, then kept until the process
    // ends. Callers fetch it before their timed loop, so filling it is not measured. Positions
    // carry over from one benchmark to the next, which does not change the amount of work.
    static EntityManager* manager = []
    {
        auto* made = new EntityManager();
        for (int i = 0; i < kEntityCount; ++i)
        {
            const Entity entity = made->Create<Position, Velocity>();
            made->Get<Velocity>(entity).value = VelocityOf(i);
        }
        return made;
    }();
    return *manager;
}

// The per-entity form: the lambda is called once for each entity. Velocity is asked for as const
// because it is only read.
void QueryForEach(benchmark::State& state)
{
    EntityQuery& query = Populated().CreateQuery<Position, const Velocity>();
    for (auto _ : state)
    {
        query.ForEach([](Position& position, const Velocity& velocity)
                      { position.value += velocity.value * kDeltaTime; });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

// The per-chunk form: the lambda is called once for a chunk and runs its own loop over the spans,
// which is close to the plain loop in shape.
void QueryForEachChunk(benchmark::State& state)
{
    EntityQuery& query = Populated().CreateQuery<Position, const Velocity>();
    for (auto _ : state)
    {
        query.ForEachChunk(
            [](ArchetypeChunk chunk)
            {
                const std::span<Position> positions = chunk.Get<Position>();
                const std::span<const Velocity> velocities = chunk.Get<const Velocity>();
                // One index serves both spans: element i of each belongs to the same entity.
                for (size_t i = 0; i < positions.size(); ++i)
                {
                    positions[i].value += velocities[i].value * kDeltaTime;
                }
            });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

// Both loops in every iteration, timed apart, so that the ratio does not drift with the load of the
// machine between two separate benchmarks. Counters: plain_us, query_us, ratio (query / plain).
void QueryToPlainRatio(benchmark::State& state)
{
    std::vector<glm::vec3> positions(kEntityCount, glm::vec3(0.0f));
    std::vector<glm::vec3> velocities(kEntityCount);
    for (int i = 0; i < kEntityCount; ++i)
    {
        velocities[size_t(i)] = VelocityOf(i);
    }
    EntityQuery& query = Populated().CreateQuery<Position, const Velocity>();
    using Clock = std::chrono::steady_clock;
    Clock::duration plain{};
    Clock::duration ecs{};
    for (auto _ : state)
    {
        // Three clock readings split an iteration into the plain part and the query part. Their
        // own cost is tiny next to a pass over a million entities.
        const Clock::time_point start = Clock::now();
        for (size_t i = 0; i < positions.size(); ++i)
        {
            positions[i] += velocities[i] * kDeltaTime;
        }
        // Stands before the clock reading so that the plain loop's stores are not moved into the
        // query's share of the time.
        benchmark::ClobberMemory();
        const Clock::time_point middle = Clock::now();
        query.ForEach([](Position& position, const Velocity& velocity)
                      { position.value += velocity.value * kDeltaTime; });
        benchmark::ClobberMemory();
        const Clock::time_point end = Clock::now();
        plain += middle - start;
        ecs += end - middle;
    }
    benchmark::DoNotOptimize(positions.data());
    // Both sums cover the same iterations, so the ratio compares the averages: 600 us for the
    // query against 500 us for the plain loop gives 1.2.
    const double iterations = double(state.iterations());
    const double plainMicroseconds = std::chrono::duration<double, std::micro>(plain).count() / iterations;
    const double queryMicroseconds = std::chrono::duration<double, std::micro>(ecs).count() / iterations;
    state.counters["plain_us"] = plainMicroseconds;
    state.counters["query_us"] = queryMicroseconds;
    state.counters["ratio"] = queryMicroseconds / plainMicroseconds;
}

// Microseconds here match the unit of the plain_us and query_us counters, so the reports can be
// compared directly.
BENCHMARK(PlainArrays)->Unit(benchmark::kMicrosecond);
BENCHMARK(QueryForEach)->Unit(benchmark::kMicrosecond);
BENCHMARK(QueryForEachChunk)->Unit(benchmark::kMicrosecond);
BENCHMARK(QueryToPlainRatio)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
