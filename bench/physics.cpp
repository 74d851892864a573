// Time of one fixed physics step against the number of enemies: capsules running on the ground among
// the level's static colliders and triggers, their velocities written every step as the movement system
// does. Two paths over the same level:
// - core: the PhysicsWorld alone, driven through its own calls;
// - entities: the whole entity pipeline of a fixed step (the driving system, then build, step, export and
//   the event fill), the enemies and the level being entities with physics components.
// Prints the cost per step of 200 and 2,000 capsules and their ratio for each path after the runs.
#include "engine/core/Random.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/BuildPhysicsWorldSystem.h"
#include "engine/physics/ExportPhysicsWorldSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StatefulEventsSystem.h"
#include "engine/physics/StepPhysicsWorldSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Engine;

constexpr float kStep = 1.0f / 50.0f;
constexpr int kStaticBoxes = 300;
constexpr int kTriggers = 100;
constexpr uint64_t kFirstCapsule = 10000;

// Seconds per step of each path and capsule count, for the summary printed when the program ends.
struct Summary
{
    std::map<std::string, std::map<int, double>> secondsPerStep;

    ~Summary()
    {
        for (const auto& [path, byCount] : secondsPerStep)
        {
            const auto small = byCount.find(200);
            const auto large = byCount.find(2000);
            if (small == byCount.end() || large == byCount.end())
            {
                continue;
            }
            std::printf("physics step (%s): 200 capsules %.3f ms, 2000 capsules %.3f ms, ratio %.2f for 10x the "
                        "bodies\n",
                        path.c_str(), small->second * 1e3, large->second * 1e3, large->second / small->second);
        }
    }

    // The time per step of `path` against 200 capsules of the same path, when that ran already.
    std::optional<double> RatioTo200(const std::string& path, int capsules) const
    {
        const auto byCount = secondsPerStep.find(path);
        if (capsules == 200 || byCount == secondsPerStep.end() || !byCount->second.contains(200))
        {
            return std::nullopt;
        }
        return byCount->second.at(capsules) / byCount->second.at(200);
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
struct Level
{
    std::vector<BodyDesc> statics; // ground first
    std::vector<Enemy> enemies;

    static BodyDesc Capsule(glm::vec3 position)
    {
        BodyDesc body;
        body.collider = PhysicsCollider::Capsule(0.4f, 1.8f);
        body.mass = PhysicsMass{1.0f / 70.0f, glm::vec3(0.0f)}; // upright: rotation locked
        body.raiseTriggerEvents = true;
        body.position = position;
        return body;
    }
};

// Away from every box but the ground.
bool IsClear(const std::vector<BodyDesc>& statics, glm::vec3 p)
{
    for (size_t i = 1; i < statics.size(); ++i)
    {
        const BodyDesc& box = statics[i];
        const glm::vec3 d = glm::abs(p - box.position) - box.collider.halfExtents;
        if (!box.collider.isTrigger && d.x < 0.5f && d.z < 0.5f)
        {
            return false;
        }
    }
    return true;
}

Level MakeLevel(int capsules)
{
    Random random = Random::CreateFromIndex(7);
    Level level;
    BodyDesc ground;
    ground.collider = PhysicsCollider::Box(glm::vec3(50.0f, 0.5f, 50.0f));
    ground.position = glm::vec3(0.0f, -0.5f, 0.0f);
    level.statics.push_back(ground);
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
        level.statics.push_back(box);
    }
    while (static_cast<int>(level.enemies.size()) < capsules)
    {
        const glm::vec2 spot = random.NextFloat2(glm::vec2(-46.0f), glm::vec2(46.0f));
        const glm::vec3 home(spot.x, 0.9f, spot.y);
        if (!IsClear(level.statics, home))
        {
            continue;
        }
        const float heading = random.NextFloat(0.0f, 6.2831853f);
        level.enemies.push_back(Enemy{kFirstCapsule + level.enemies.size(), home,
                                      glm::vec3(std::cos(heading), 0.0f, std::sin(heading)) * 3.0f,
                                      random.NextFloat(0.0f, 6.3f)});
    }
    return level;
}

// Every enemy runs to and fro across its spot at 3 m/s and is drawn back towards it, so the crowd keeps
// the same density and the same kinds of contacts from step to step, however long the benchmark runs.
glm::vec3 RunVelocity(const Enemy& enemy, glm::vec3 position, float fallingSpeed, float time)
{
    const glm::vec3 back = (enemy.home - position) * glm::vec3(1.0f, 0.0f, 1.0f);
    glm::vec3 run = enemy.stride * std::cos(time * 2.0f + enemy.phase) + back;
    run.y = fallingSpeed; // gravity keeps them on the ground
    return run;
}

void Record(benchmark::State& state, const std::string& path, int capsules, double perStep, size_t bodies)
{
    summary.secondsPerStep[path][capsules] = perStep;
    state.counters["bodies"] = static_cast<double>(bodies);
    if (const auto ratio = summary.RatioTo200(path, capsules))
    {
        state.counters["x_vs_200"] = *ratio;
    }
}

// ---- core path ----

void DriveCapsules(PhysicsWorld& world, const std::vector<Enemy>& enemies, float time)
{
    for (const Enemy& enemy : enemies)
    {
        const glm::vec3 p = world.GetTransform(enemy.id)->position;
        const glm::vec3 run = RunVelocity(enemy, p, world.GetVelocity(enemy.id)->Linear.y, time);
        world.SetVelocity(enemy.id, PhysicsVelocity{run, glm::vec3(0.0f)});
    }
}

void BM_PhysicsStep(benchmark::State& state)
{
    const int capsules = static_cast<int>(state.range(0));
    const Level level = MakeLevel(capsules);
    PhysicsWorld world;
    for (size_t i = 0; i < level.statics.size(); ++i)
    {
        world.AddOrUpdateBody(1 + i, level.statics[i]);
    }
    for (const Enemy& enemy : level.enemies)
    {
        world.AddOrUpdateBody(enemy.id, Level::Capsule(enemy.home));
    }
    float time = 0.0f;
    for (int i = 0; i < 25; ++i) // settle onto the ground and form the contacts
    {
        DriveCapsules(world, level.enemies, time);
        world.Step(kStep);
        time += kStep;
    }

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        DriveCapsules(world, level.enemies, time);
        world.Step(kStep);
        time += kStep;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    Record(state, "core", capsules, elapsed.count() / static_cast<double>(state.iterations()), world.BodyCount());
}

// ---- entity path ----

struct EnemyRun
{
    Enemy enemy;
};

// The movement system's stand-in: writes every enemy's velocity at each fixed step, before the build.
class DriveSystem final : public System
{
protected:
    void OnCreate() override
    {
        _enemies = &GetQuery(QueryDesc().All<const EnemyRun, const Translation, PhysicsVelocity>());
    }

    void OnUpdate() override
    {
        const float time = static_cast<float>(Time().ElapsedTime);
        _enemies->ForEach([time](const EnemyRun& run, const Translation& translation, PhysicsVelocity& velocity)
                          { velocity.Linear = RunVelocity(run.enemy, translation.Value, velocity.Linear.y, time); });
    }

private:
    EntityQuery* _enemies = nullptr;
};

void AddBody(EntityManager& entities, Entity entity, const BodyDesc& desc)
{
    entities.Add(entity, Translation{desc.position});
    entities.Add(entity, Rotation{desc.rotation});
    entities.Add(entity, desc.collider);
    if (desc.raiseTriggerEvents)
    {
        entities.AddBuffer<StatefulTriggerEvent>(entity);
    }
    if (desc.mass)
    {
        entities.Add(entity, *desc.mass);
        entities.Add(entity, PhysicsVelocity{});
    }
}

void BM_EntityPhysicsStep(benchmark::State& state)
{
    const int capsules = static_cast<int>(state.range(0));
    const Level level = MakeLevel(capsules);
    World world;
    world.FixedStepGroup().SetTimestep(kStep);
    world.FixedStepGroup().Add<DriveSystem>();
    world.FixedStepGroup().Add<BuildPhysicsWorldSystem>();
    world.FixedStepGroup().Add<StepPhysicsWorldSystem>();
    world.FixedStepGroup().Add<ExportPhysicsWorldSystem>();
    world.FixedStepGroup().Add<StatefulEventsSystem>();
    EntityManager& entities = world.Entities();
    for (const BodyDesc& desc : level.statics)
    {
        AddBody(entities, entities.Create(), desc);
    }
    for (const Enemy& enemy : level.enemies)
    {
        const Entity entity = entities.Create();
        AddBody(entities, entity, Level::Capsule(enemy.home));
        entities.Add(entity, EnemyRun{enemy});
    }
    for (int i = 0; i < 25; ++i) // settle onto the ground and form the contacts
    {
        world.Update(kStep);
    }

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        world.Update(kStep); // exactly one fixed step
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const size_t bodies = world.GetExistingSystem<BuildPhysicsWorldSystem>()->PhysicsWorld().BodyCount();
    Record(state, "entities", capsules, elapsed.count() / static_cast<double>(state.iterations()), bodies);
}

BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityPhysicsStep)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
