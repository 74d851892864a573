#include "flow/level/LevelFlowTestSupport.h"

#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/World.h"
#include "sdk/TamberAdAdapter.h"
#include "sdk/TamberAds.h"
#include "services/SmartAdsSystem.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using SharedECS::Components::HealthData;

// Four frames to a second of game time, each a whole binary fraction, so the count reaches its second exactly.
constexpr float kFrame = 0.25f;
constexpr int kFramesPerSecond = 4;

// A game scene with the game's own systems and their run conditions, the suite's adapter up, the mediation SDK
// initialised and a pacing gate the test opens and closes (closed until the hero is ready, so no count starts
// early).
class NoEnemiesGame
{
public:
    NoEnemiesGame() : game(Options(Written(content)))
    {
        game.sdk().mediation.initialized = true;
        TamberAds::Initialize();
        TamberAdAdapter::SetCanShowInter([this](const TamberAdAdapter&) { return gateOpen; });
        game.LoadScene(1);
    }

    ~NoEnemiesGame() { Engine::Time::SetTimeScale(1.0f); }

    // A hero with this health handed to a new hero spawner and made ready, with game time running.
    Engine::Entity MakeReadyHero(int health, int startHealth)
    {
        auto* spawner =
            Engine::SceneManager::activeScene().CreateGameObject("Heroes")->AddComponent<Managers::HeroSpawner>();
        const Engine::Entity hero = entities().Create();
        entities().Add(hero, HealthData{health, startHealth});
        spawner->SetPlayer(hero);
        game.StepFrames(1);
        EXPECT_TRUE(Managers::HeroSpawner::Ready()) << "the hero was not made ready";
        Engine::Time::SetTimeScale(1.0f);
        return hero;
    }

    Engine::Entity MakeEnemy()
    {
        const Engine::Entity enemy = entities().Create();
        entities().Add(enemy, Enemies::EnemyData{3});
        return enemy;
    }

    int Requests()
    {
        const std::vector<std::string>& calls = game.sdk().mediation.calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), "ShowAd(Interstitial, NoEnemiesInter)"));
    }

    Engine::EntityManager& entities() { return game.entities(); }
    SmartAdsSystem& system() { return *game.world().GetExistingSystem<SmartAdsSystem>(); }

    TestContent content;
    GameHarness game;
    bool gateOpen = false;

private:
    static const TestContent& Written(const TestContent& content)
    {
        WriteLevelContent(content, {1});
        return content;
    }

    static GameHarnessOptions Options(const TestContent& content)
    {
        GameHarnessOptions options = LevelFlowOptions(content, kFrame);
        options.registerGameSystems = true;
        return options;
    }
};

TEST(NoEnemiesInterstitial, AsksOncePerSecondWhenNoEnemyLivesAndTheHeroIsAbove15Percent)
{
    enum class Case
    {
        Healthy,       // 16 of 100, nothing else
        AtFifteen,     // exactly 15 of 100
        AtFifteenOf20, // exactly 3 of 20
        EnemyAlive,
        OnlyATemplate, // an enemy template (as the entity spawner caches them) is no enemy
        HeroGone,      // the hero's entity destroyed
        HeroWithoutHealth,
        LevelDecided,
        GateClosed,
    };
    struct Row
    {
        const char* name;
        Case situation;
        bool asks;
    };
    for (const Row& row : {
             Row{"no enemy, hero at 16%", Case::Healthy, true},
             Row{"hero at exactly 15%", Case::AtFifteen, false},
             Row{"hero at exactly 15% of a small maximum", Case::AtFifteenOf20, false},
             Row{"an enemy alive", Case::EnemyAlive, false},
             Row{"only an enemy template", Case::OnlyATemplate, true},
             Row{"hero entity destroyed", Case::HeroGone, false},
             Row{"hero without health", Case::HeroWithoutHealth, false},
             Row{"level decided", Case::LevelDecided, false},
             Row{"gate closed", Case::GateClosed, false},
         })
    {
        SCOPED_TRACE(row.name);
        NoEnemiesGame ads;
        const int health = row.situation == Case::AtFifteen ? 15 : row.situation == Case::AtFifteenOf20 ? 3 : 16;
        const int startHealth = row.situation == Case::AtFifteenOf20 ? 20 : 100;
        const Engine::Entity hero = ads.MakeReadyHero(health, startHealth);
        switch (row.situation)
        {
        case Case::EnemyAlive:
            ads.MakeEnemy();
            break;
        case Case::OnlyATemplate:
            ads.entities().Add<Engine::Prefab>(ads.MakeEnemy());
            break;
        case Case::HeroGone:
            ads.entities().Destroy(hero);
            break;
        case Case::HeroWithoutHealth:
            ads.entities().Remove<HealthData>(hero);
            break;
        case Case::LevelDecided:
            Managers::GameManager::instance->OnWin();
            break;
        default:
            break;
        }
        ads.gateOpen = row.situation != Case::GateClosed;

        ads.game.StepFrames(kFramesPerSecond - 1);
        EXPECT_EQ(ads.Requests(), 0) << "not before a whole second";
        ads.game.StepFrames(1);
        EXPECT_EQ(ads.Requests(), row.asks ? 1 : 0) << "after one second";
        ads.game.StepFrames(kFramesPerSecond);
        EXPECT_EQ(ads.Requests(), row.asks ? 2 : 0) << "after two seconds";
        // A check that asks nothing still starts the next second from zero, unless nothing was counted.
        EXPECT_EQ(ads.system().timer(), 0.0f);
    }
}

// The second is made of game time in frames where an interstitial could be shown: a closed gate and a pause
// hold the count where it is, and so does a reload of the game scene (the system outlives the scene).
TEST(NoEnemiesInterstitial, CountsOnlyFramesOfPlayWithTheGateOpenAndKeepsTheCountAcrossAReload)
{
    NoEnemiesGame ads;
    ads.MakeReadyHero(100, 100);
    ads.gateOpen = true;
    ads.game.StepFrames(2);
    EXPECT_FLOAT_EQ(ads.system().timer(), 0.5f);

    ads.gateOpen = false;
    ads.game.StepFrames(3 * kFramesPerSecond);
    EXPECT_FLOAT_EQ(ads.system().timer(), 0.5f) << "gate closed";
    ads.gateOpen = true;
    Engine::Time::SetTimeScale(0.0f);
    ads.game.StepFrames(3 * kFramesPerSecond);
    EXPECT_FLOAT_EQ(ads.system().timer(), 0.5f) << "paused";
    Engine::Time::SetTimeScale(1.0f);
    ads.game.StepFrames(1);
    EXPECT_FLOAT_EQ(ads.system().timer(), 0.75f);

    Managers::GameManager::instance->ChangeScene(1);
    ads.game.StepFrames(kFramesPerSecond);
    EXPECT_FLOAT_EQ(ads.system().timer(), 0.75f) << "no hero in the new scene yet";
    EXPECT_EQ(ads.Requests(), 0);
    ads.gateOpen = false;
    ads.MakeReadyHero(100, 100);
    ads.gateOpen = true;
    ads.game.StepFrames(1);
    EXPECT_EQ(ads.Requests(), 1) << "the second started before the reload ends a frame after it";
}

} // namespace
