// The cost of one whole game frame, headless: every system, physics and the scene objects' updates, no
// drawing. The first level is started by the scripted player, its own waves are stopped, and a crowd of
// regular zombies (kept alive) chases the hero while 300 of the hero's bullets are in the air. Prints the
// time per frame with 200 and with 2,000 enemies and their ratio; then plays the first level from the start
// tap to its end and prints its game time against the wall time.
#include "app/Application.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/scene/GameObject.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/Components.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/EntitySpawner.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace
{

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBullets = 300;
constexpr int kImmortal = 1 << 30;

std::map<int, double> secondsPerFrame;

struct Summary
{
    ~Summary()
    {
        if (secondsPerFrame.count(200) && secondsPerFrame.count(2000))
        {
            std::printf("game frame: 200 enemies %.3f ms, 2000 enemies %.3f ms, ratio %.2f for 10x the enemies\n",
                        secondsPerFrame[200] * 1e3, secondsPerFrame[2000] * 1e3,
                        secondsPerFrame[2000] / secondsPerFrame[200]);
        }
    }
} summary;

// The game scene directly, with one fixed game so every run plays the same, in a data folder of its own so
// every run starts the first level afresh (the application starts the rest of the game's state fresh).
ApplicationOptions GameScene()
{
    char pattern[] = "/tmp/outpost-bench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 1;
    options.dataFolder = folder != nullptr ? folder : "/tmp";
    return options;
}

Engine::EntityCommandBuffer& StartOfFrameBuffer(Application& app)
{
    return app.world().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>().CreateCommandBuffer();
}

void SpawnCrowd(int enemies)
{
    Engine::Random random = Engine::Random::CreateFromIndex(7);
    for (int i = 0; i < enemies; ++i)
    {
        float angle = random.NextFloat(0.0f, 6.2831853f);
        float radius = random.NextFloat(8.0f, 18.0f);
        glm::vec3 position(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        Engine::Instantiate(Engine::TemplateRef("enemies/zombie_regular"), position, glm::quat(1, 0, 0, 0));
    }
}

// Tops the hero's bullets up to kBullets, fired from the base across the field.
void TopUpBullets(Application& app, Engine::Entity bullet, Engine::Random& random)
{
    Engine::EntityManager& entities = app.world().Entities();
    int flying = entities.CreateQuery<const SharedECS::Components::BulletData>().Count();
    Engine::EntityCommandBuffer& ecb = StartOfFrameBuffer(app);
    for (int i = flying; i < kBullets; ++i)
    {
        float angle = random.NextFloat(0.0f, 6.2831853f);
        EntitySpawner::SpawnBullet(bullet, ecb, glm::vec3(0.0f, 1.0f, 0.0f),
                                   20.0f * glm::vec3(std::cos(angle), 0.0f, std::sin(angle)));
    }
}

void Frame(benchmark::State& state)
{
    const int enemies = static_cast<int>(state.range(0));
    Application app(GameScene());
    ScriptedPlayer player;
    if (!app.Start().empty() || !player.PlayUntilStarted(app, kFrame, 600))
    {
        state.SkipWithError("the game scene did not start");
        return;
    }
    if (auto* waves = Engine::SceneManager::FindObjectOfType<Enemies::SpawnSystem::EnemySpawnManager>())
        Engine::Destroy(&waves->gameObject());
    SpawnCrowd(enemies);
    Engine::EntityManager& entities = app.world().Entities();
    Engine::Entity bullet = EntitySpawner::instance
                                ? EntitySpawner::instance->GetConverted(Engine::TemplateRef("bullets/pistol"))
                                : Engine::Entity::Null;
    Engine::Random random = Engine::Random::CreateFromIndex(11);
    auto keepEveryoneAlive = [&]
    {
        entities.CreateQuery<SharedECS::Components::HealthData>().ForEach([](SharedECS::Components::HealthData& health)
                                                                          { health.health = kImmortal; });
    };
    auto frame = [&]
    {
        keepEveryoneAlive();
        TopUpBullets(app, bullet, random);
        app.Step(kFrame);
    };
    for (int warm = 0; warm < 30; ++warm)
    {
        frame();
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        frame();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0)
        secondsPerFrame[enemies] = seconds / static_cast<double>(state.iterations());
    state.counters["enemies"] = static_cast<double>(entities.CreateQuery<const Enemies::EnemyData>().Count());
    state.counters["bullets"] =
        static_cast<double>(entities.CreateQuery<const SharedECS::Components::BulletData>().Count());
}

BENCHMARK(Frame)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void FirstLevel(benchmark::State& state)
{
    for (auto _ : state)
    {
        Application app(GameScene());
        ScriptedPlayer player;
        if (!app.Start().empty())
        {
            state.SkipWithError("the game did not start");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const ScriptedPlayer::Run run = player.PlayUntilDecided(app, kFrame, 60 * 60 * 15);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("first level, played headless: %s after %.1f s of game time in %.2f s of wall time (%.0fx)\n",
                    run.decided ? "decided" : "undecided", run.seconds, wall, run.seconds / wall);
    }
}

BENCHMARK(FirstLevel)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
