// The cost of one whole game frame, headless: every system, physics and the scene objects' updates, no
// drawing. The first level is started by the scripted player, its own waves are stopped, and a crowd of
// regular zombies (kept alive) chases the hero while 300 of the hero's bullets are in the air. Both crowds
// are measured at the same moment of play: the same frames to close in on the hero, then the same frames
// measured. Each case reports its time per frame (the game's step alone, without the profile) and how the
// frame splits into its parts, from as many frames again with the profile on (counters, in ms); after the
// runs a table gives both cases side by side and their ratio. Then the first level is
// played from the start tap to its end, and its game time is set against the wall time.
//
// The game's log goes to stderr, so stdout holds only the results (`--benchmark_format=json` stays JSON;
// the table then goes to stderr as well).
#include "app/Application.h"
#include "engine/content/Instantiate.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/scene/GameObject.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/Components.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/EntitySpawner.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace
{

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBullets = 300;
constexpr int kImmortal = 1 << 30;
// The crowd starts 8 to 18 m from the hero and runs at 2.5 m/s: after 8 s it has closed in.
constexpr int kClosingFrames = 480;
constexpr int kMeasuredFrames = 240;

constexpr std::array<Engine::FramePart, Engine::kFramePartCount> kParts{
    Engine::FramePart::Physics, Engine::FramePart::Behaviours, Engine::FramePart::AnimationAndPose,
    Engine::FramePart::Transforms, Engine::FramePart::GameSystems};

// One case's seconds per frame: the whole frame, then the frame and each part as the profile measured them.
struct FrameCost
{
    double frame = 0.0;
    double profiledFrame = 0.0;
    std::array<double, Engine::kFramePartCount> parts{};

    double Rest() const
    {
        double rest = profiledFrame;
        for (double part : parts)
        {
            rest -= part;
        }
        return rest;
    }
};

std::map<int, FrameCost> costs;

void PrintRow(FILE* out, const char* name, double few, double many)
{
    std::fprintf(out, "%-20s %9.3f %9.3f %8.2f\n", name, few * 1e3, many * 1e3, few > 0.0 ? many / few : 0.0);
}

// The two cases side by side, in ms per frame, with the ratio of each line.
void PrintTable(FILE* out)
{
    if (!costs.count(200) || !costs.count(2000))
    {
        return;
    }
    const FrameCost& few = costs[200];
    const FrameCost& many = costs[2000];
    std::fprintf(out, "%-20s %9s %9s %8s\n", "game frame (ms)", "200", "2000", "ratio");
    for (size_t i = 0; i < kParts.size(); ++i)
    {
        PrintRow(out, std::string(Engine::FrameProfile::Name(kParts[i])).c_str(), few.parts[i], many.parts[i]);
    }
    PrintRow(out, "the rest", few.Rest(), many.Rest());
    PrintRow(out, "profiled frame", few.profiledFrame, many.profiledFrame);
    PrintRow(out, "whole frame", few.frame, many.frame);
}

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
    // One frame of play; the seconds of the game's step alone (the benchmark's own work before it excluded).
    auto frame = [&]
    {
        keepEveryoneAlive();
        TopUpBullets(app, bullet, random);
        const auto start = std::chrono::steady_clock::now();
        app.Step(kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (int closing = 0; closing < kClosingFrames; ++closing)
    {
        frame();
    }
    // The game's frame alone: the benchmark's own work between frames is left out, and so is the profile,
    // whose clock readings in every character's animation would add to the frame they measure.
    double stepSeconds = 0.0;
    for (auto _ : state)
    {
        const double seconds = frame();
        state.SetIterationTime(seconds);
        stepSeconds += seconds;
    }
    const double frames = static_cast<double>(state.iterations());
    // Then as many frames again with the profile on, for the split into parts.
    Engine::FrameProfile::Reset();
    Engine::FrameProfile::SetEnabled(true);
    double profiledSeconds = 0.0;
    for (int measured = 0; measured < kMeasuredFrames; ++measured)
    {
        profiledSeconds += frame();
    }
    Engine::FrameProfile::SetEnabled(false);
    FrameCost& cost = costs[enemies];
    cost.frame = stepSeconds / frames;
    cost.profiledFrame = profiledSeconds / kMeasuredFrames;
    for (size_t i = 0; i < kParts.size(); ++i)
    {
        cost.parts[i] = Engine::FrameProfile::Seconds(kParts[i]) / kMeasuredFrames;
        state.counters[std::string(Engine::FrameProfile::Name(kParts[i])) + " ms"] = cost.parts[i] * 1e3;
    }
    state.counters["enemies"] = static_cast<double>(entities.CreateQuery<const Enemies::EnemyData>().Count());
    state.counters["bullets"] =
        static_cast<double>(entities.CreateQuery<const SharedECS::Components::BulletData>().Count());
}

BENCHMARK(Frame)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->UseManualTime();

struct FirstLevelRun
{
    bool decided = false;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
};
std::optional<FirstLevelRun> firstLevel;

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
        state.counters["game seconds"] = run.seconds;
        state.counters["decided"] = run.decided ? 1.0 : 0.0;
        firstLevel = {run.decided, run.seconds, wall};
    }
}

BENCHMARK(FirstLevel)->Iterations(1)->Unit(benchmark::kSecond);

// The console format leaves stdout to people: the table goes there too. Any other format is for a program,
// which gets nothing but its format on stdout.
bool ConsoleFormat(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 && std::strcmp(argv[i] + 19, "console") != 0)
        {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Engine::Log::SetConsole(Engine::LogConsole::StandardError);
    const bool console = ConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FILE* out = console ? stdout : stderr;
    PrintTable(out);
    if (firstLevel)
    {
        std::fprintf(out, "first level, played headless: %s after %.1f s of game time in %.2f s of wall time (%.0fx)\n",
                     firstLevel->decided ? "decided" : "undecided", firstLevel->gameSeconds, firstLevel->wallSeconds,
                     firstLevel->gameSeconds / firstLevel->wallSeconds);
    }
    return 0;
}
