// Time of one fixed physics step against the number of enemies: capsules running on the ground among
// the level's static colliders and triggers, their velocities written every step as the movement system
// does. Prints the cost per step of 200 and 2,000 capsules and their ratio after the runs.
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace
{

using namespace Engine;

constexpr float kStep = 1.0f / 50.0f;
constexpr int kStaticBoxes = 300;
constexpr int kTriggers = 100;
constexpr uint64_t kFirstCapsule = 10000;

// Seconds per step of each capsule count, for the summary printed when the program ends.
struct Summary
{
    std::map<int, double> secondsPerStep;

    ~Summary()
    {
        const auto small = secondsPerStep.find(200);
        const auto large = secondsPerStep.find(2000);
        if (small == secondsPerStep.end() || large == secondsPerStep.end())
        {
            return;
        }
        std::printf("physics step: 200 capsules %.3f ms, 2000 capsules %.3f ms, ratio %.2f for 10x the bodies\n",
                    small->second * 1e3, large->second * 1e3, large->second / small->second);
    }
};

Summary summary;

struct Enemy
{
    uint64_t id;
    glm::vec3 home;
    glm::vec3 stride; // direction and speed of its run
    float phase;
};

// A 100 x 100 m level: ground, fences and buildings as boxes, trigger zones, and `capsules` enemies placed
// at random spots clear of the boxes.
std::vector<Enemy> BuildLevel(PhysicsWorld& world, int capsules)
{
    Random random = Random::CreateFromIndex(7);
    BodyDesc ground;
    ground.collider = PhysicsCollider::Box(glm::vec3(50.0f, 0.5f, 50.0f));
    ground.position = glm::vec3(0.0f, -0.5f, 0.0f);
    world.AddOrUpdateBody(1, ground);

    std::vector<BodyDesc> boxes;
    for (int i = 0; i < kStaticBoxes + kTriggers; ++i)
    {
        const bool trigger = i >= kStaticBoxes;
        BodyDesc box;
        box.collider =
            PhysicsCollider::Box(trigger ? glm::vec3(2.0f, 1.0f, 2.0f)
                                         : random.NextFloat3(glm::vec3(0.3f, 0.5f, 0.3f), glm::vec3(2.0f, 1.5f, 2.0f)));
        box.collider.isTrigger = trigger;
        box.raiseTriggerEvents = trigger;
        const glm::vec2 spot = random.NextFloat2(glm::vec2(-48.0f), glm::vec2(48.0f));
        box.position = glm::vec3(spot.x, box.collider.halfExtents.y, spot.y);
        world.AddOrUpdateBody(2 + uint64_t(i), box);
        boxes.push_back(box);
    }
    const auto clear = [&](glm::vec3 p)
    {
        for (const BodyDesc& box : boxes)
        {
            const glm::vec3 d = glm::abs(p - box.position) - box.collider.halfExtents;
            if (!box.collider.isTrigger && d.x < 0.5f && d.z < 0.5f)
            {
                return false;
            }
        }
        return true;
    };

    std::vector<Enemy> enemies;
    while (static_cast<int>(enemies.size()) < capsules)
    {
        const glm::vec2 spot = random.NextFloat2(glm::vec2(-46.0f), glm::vec2(46.0f));
        const glm::vec3 home(spot.x, 0.9f, spot.y);
        if (!clear(home))
        {
            continue;
        }
        const float heading = random.NextFloat(0.0f, 6.2831853f);
        const Enemy enemy{kFirstCapsule + enemies.size(), home,
                          glm::vec3(std::cos(heading), 0.0f, std::sin(heading)) * 3.0f, random.NextFloat(0.0f, 6.3f)};
        BodyDesc body;
        body.collider = PhysicsCollider::Capsule(0.4f, 1.8f);
        body.mass = PhysicsMass{1.0f / 70.0f, glm::vec3(0.0f)}; // upright: rotation locked
        body.raiseTriggerEvents = true;
        body.position = home;
        world.AddOrUpdateBody(enemy.id, body);
        enemies.push_back(enemy);
    }
    return enemies;
}

// Every enemy runs to and fro across its spot at 3 m/s and is drawn back towards it, so the crowd keeps
// the same density and the same kinds of contacts from step to step, however long the benchmark runs.
void DriveCapsules(PhysicsWorld& world, const std::vector<Enemy>& enemies, float time)
{
    for (const Enemy& enemy : enemies)
    {
        const glm::vec3 p = world.GetTransform(enemy.id)->position;
        const glm::vec3 back = (enemy.home - p) * glm::vec3(1.0f, 0.0f, 1.0f);
        glm::vec3 run = enemy.stride * std::cos(time * 2.0f + enemy.phase) + back;
        run.y = world.GetVelocity(enemy.id)->Linear.y; // gravity keeps them on the ground
        world.SetVelocity(enemy.id, PhysicsVelocity{run, glm::vec3(0.0f)});
    }
}

void BM_PhysicsStep(benchmark::State& state)
{
    const int capsules = static_cast<int>(state.range(0));
    PhysicsWorld world;
    const std::vector<Enemy> enemies = BuildLevel(world, capsules);
    float time = 0.0f;
    for (int i = 0; i < 25; ++i) // settle onto the ground and form the contacts
    {
        DriveCapsules(world, enemies, time);
        world.Step(kStep);
        time += kStep;
    }

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        DriveCapsules(world, enemies, time);
        world.Step(kStep);
        time += kStep;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double perStep = elapsed.count() / static_cast<double>(state.iterations());
    summary.secondsPerStep[capsules] = perStep;
    state.counters["bodies"] = static_cast<double>(world.BodyCount());
    if (const auto small = summary.secondsPerStep.find(200); capsules != 200 && small != summary.secondsPerStep.end())
    {
        state.counters["x_vs_200"] = perStep / small->second;
    }
}

BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
