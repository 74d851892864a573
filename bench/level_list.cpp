// The whole level list played in one run, headless, by the scripted player: from the loader through every
// level (a win, then Next on the win panel) to the wrap and round the list a second time. At every level start
// it prints the live entities and the process's resident memory; the second round must start each level with
// the same entities as the first and about the same memory, or the run ends with an error: a level that leaves
// entities or memory behind shows here. A lost level is played again (Restart), and says so.
#include "app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/LevelManager.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/Components.h"
#include "simulation/state/SaveFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kRounds = 2;
constexpr int kTriesPerLevel = 6;
// Resident memory may wander by allocator noise; a level that leaks grows it by far more, round after round.
constexpr double kMemoryToleranceMiB = 24.0;

double ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Engine::GameObject* Object(const std::string& path)
{
    for (Engine::GameObject* root : Engine::SceneManager::activeScene().rootObjects())
    {
        if (Engine::Transform* found = root->transform().Find(path))
            return &found->gameObject();
    }
    return nullptr;
}

void Wait(Application& app, float seconds)
{
    for (float waited = 0.0f; waited < seconds; waited += kFrame)
        app.Step(kFrame);
}

// A finger's tap on the middle of a button of the screens, once it is up (within a few seconds); false when
// it never is.
bool Tap(Application& app, const std::string& path)
{
    Engine::GameObject* button = Object(path);
    for (int frame = 0; frame < 30 * 5 && button != nullptr && !button->activeInHierarchy(); ++frame)
        app.Step(kFrame);
    if (button == nullptr || !button->activeInHierarchy() || button->GetComponent<Engine::RectTransform>() == nullptr)
        return false;
    const glm::vec2 middle = button->GetComponent<Engine::RectTransform>()->ScreenRect().center();
    Engine::Input::InjectPointerDown(1, middle);
    app.Step(kFrame);
    Engine::Input::InjectPointerUp(1, middle);
    app.Step(kFrame);
    return true;
}

struct LevelStart
{
    int entities = 0;
    double residentMiB = 0.0;
};

void WholeList(benchmark::State& state)
{
    for (auto _ : state)
    {
        char pattern[] = "/tmp/outpost-bench-list-XXXXXX";
        const char* folder = mkdtemp(pattern);
        ApplicationOptions options;
        options.firstScene = 0;
        options.randomSeed = 7;
        options.dataFolder = folder != nullptr ? folder : "/tmp";
        Application app(options);
        if (!app.Start().empty())
        {
            state.SkipWithError("the game did not start");
            return;
        }
        SaveFile& save = SaveFile::instance();
        std::vector<std::vector<LevelStart>> rounds(kRounds);
        std::string failure;
        for (int round = 0; round < kRounds && failure.empty(); ++round)
        {
            int levels = 0;
            do
            {
                const int level = save.level;
                bool won = false;
                for (int attempt = 1; attempt <= kTriesPerLevel && !won && failure.empty(); ++attempt)
                {
                    for (int frame = 0; frame < 30 * 10 && !Managers::HeroSpawner::Ready(); ++frame)
                        app.Step(kFrame);
                    const LevelStart start{app.world().Entities().Count(), ResidentMiB()};
                    if (attempt == 1)
                        rounds[round].push_back(start);
                    ScriptedPlayer player;
                    const ScriptedPlayer::Run run = player.PlayUntilDecided(app, kFrame, 30 * 60 * 12);
                    won = run.decided && save.level != level;
                    int baseHealth = 0; // the base entity is gone once destroyed
                    if (const Managers::GameManager* game = Managers::GameManager::instance.Get();
                        game && game->Level())
                    {
                        const auto* base =
                            app.world().Entities().TryGet<SharedECS::Components::HealthData>(game->Level()->Base());
                        baseHealth = base != nullptr ? base->health : 0;
                    }
                    std::printf("round %d, level %d, attempt %d: %d entities, %.1f MiB at the start; %s after "
                                "%.0f s, base at %d\n",
                                round + 1, level + 1, attempt, start.entities, start.residentMiB,
                                !run.decided ? "undecided"
                                : won        ? "won"
                                             : "lost",
                                run.seconds, baseHealth);
                    const Engine::Ref<Managers::GameManager> decidedIn(Managers::GameManager::instance.Get());
                    if (!run.decided || run.seconds <= 0.0f)
                    {
                        failure = "a level was never decided, or decided before it was played";
                    }
                    else if (won)
                    {
                        Wait(app, 3.2f); // the win panel's delay
                        Tap(app, "HUD/Win/Banner/NoThanks");
                        Wait(app, 0.3f);
                        if (!Tap(app, "HUD/Win/Main/Next"))
                            failure = "no Next button on the win panel";
                    }
                    else if (Wait(app, 2.0f), !Tap(app, "HUD/Lose/Restart")) // the panel takes taps once it is in
                    {
                        failure = "no Restart button on the lose panel";
                    }
                    // The button may first show an interstitial (its seconds run on the game clock headless), and
                    // the scene loads after it.
                    for (int frame = 0; frame < 30 * 10 && failure.empty() && decidedIn; ++frame)
                        app.Step(kFrame);
                    if (failure.empty() && decidedIn)
                        failure = "the end panel's button did not load the game scene again";
                }
                if (!won && failure.empty())
                    failure = "level " + std::to_string(level + 1) + " was lost every time";
                ++levels;
            } while (save.level != 0 && failure.empty() && levels < 100);
            std::printf("round %d reached the wrap after %d levels\n", round + 1, levels);
        }
        for (size_t level = 0; failure.empty() && level < rounds[0].size() && level < rounds[1].size(); ++level)
        {
            const LevelStart& first = rounds[0][level];
            const LevelStart& second = rounds[1][level];
            if (second.entities != first.entities)
                failure = "level " + std::to_string(level + 1) + " started the second round with " +
                          std::to_string(second.entities) + " entities against " + std::to_string(first.entities);
            else if (second.residentMiB > first.residentMiB + kMemoryToleranceMiB)
                failure = "level " + std::to_string(level + 1) + " started the second round with more memory";
        }
        if (!failure.empty())
        {
            state.SkipWithError(failure.c_str());
            return;
        }
        state.counters["levels"] = static_cast<double>(rounds[0].size());
        state.counters["resident_MiB"] = ResidentMiB();
    }
}

BENCHMARK(WholeList)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
