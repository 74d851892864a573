/*
 * Steps a level game in one-second frames and counts the timer interstitials that reach the
 * mediation SDK's call log. TimerGame writes the level content, sets up the ad side, starts the
 * level and then adds a hero spawner to the active scene. The tests give that spawner a hero, step
 * to one second short of the 10 s period and then across it, and compare the counts on both sides.
 * What varies is the gate, the hero's state, the level's outcome, the time scale and a change of
 * scene in mid-period.
 */
#include "LevelFlowTestSupport.h"

#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "sdk/TamberAdAdapter.h"
#include "sdk/TamberAds.h"
#include "simulation/Components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using SharedECS::Components::HealthData;

constexpr float kInterTimer = 10.0f;

// A game scene whose timer interstitial comes every 10 s, with the suite's adapter up, the mediation SDK
// initialised, a pacing gate the test opens and closes, and a hero spawner.
class TimerGame
{
public:
    TimerGame() : level(Written(content), 1.0f)
    {
        level.game.sdk().mediation.initialized = true;
        TamberAds::Initialize();
        // The gate reads gateOpen when it is asked, so a test can open or close it between two
        // periods without setting the callback again.
        TamberAdAdapter::SetCanShowInter([this](const TamberAdAdapter&) { return gateOpen; });
        level.Start();
        // Done after Start, so that the spawner lands in the scene the level is running in.
        spawner = Engine::SceneManager::activeScene().CreateGameObject("Heroes")->AddComponent<Managers::HeroSpawner>();
    }

    // A hero entity with this health, handed to the spawner.
    Engine::Entity GiveHero(int health, int startHealth)
    {
        Engine::EntityManager& entities = level.game.entities();
        const Engine::Entity hero = entities.Create();
        entities.Add(hero, HealthData{health, startHealth});
        spawner->SetPlayer(hero);
        return hero;
    }

    // The count is a running total for the whole game. The string must match in full, so
    // interstitials shown for another placement do not add to it.
    int TimerInters()
    {
        const std::vector<std::string>& calls = level.game.sdk().mediation.calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), "ShowAd(Interstitial, TimerInter)"));
    }

    // One frame stands for one second, because the constructor passes 1.0f as the frame time.
    void StepSeconds(int seconds) { level.game.StepFrames(seconds); }

    // Hands its argument back so that the files can be written inside the initialiser list, before
    // LevelGame is built from them.
    static const TestContent& Written(const TestContent& content)
    {
        WriteLevelContent(content, {1}, kInterTimer);
        return content;
    }

    // Must stay declared above level: members are initialised in declaration order, and level is
    // built from this content.
    TestContent content;
    LevelGame level;
    bool gateOpen = true;
    Managers::HeroSpawner* spawner = nullptr;
};

TEST(TimerInterstitial, IsOfferedOnlyWhenPlayingTheGateAllowsAndTheHeroIsHealthy)
{
    enum class Hero
    {
        Healthy,       // 16 of 100
        AtFifteen,     // exactly 15 of 100
        AtFifteenOf20, // exactly 3 of 20
        WithoutHealth, // an entity with no HealthData
        Gone,          // an entity that has been destroyed
        None,          // the spawner has no hero yet
    };
    struct Row
    {
        const char* name;
        bool finish;
        bool gateOpen;
        Hero hero;
        bool offered;
    };
    // The threshold is a strict comparison on the ratio: 16/100 = 0.16 is offered, while 15/100
    // and 3/20 are both exactly 0.15 and are refused. The 3 of 20 row tells a ratio from a fixed
    // number of health points.
    for (const Row& row : {
             Row{"playing, gate open, hero above 15%", false, true, Hero::Healthy, true},
             Row{"hero at exactly 15%", false, true, Hero::AtFifteen, false},
             Row{"hero at exactly 15% of a small maximum", false, true, Hero::AtFifteenOf20, false},
             Row{"gate closed", false, false, Hero::Healthy, false},
             Row{"level decided", true, true, Hero::Healthy, false},
             Row{"hero without health", false, true, Hero::WithoutHealth, false},
             Row{"hero entity gone", false, true, Hero::Gone, false},
             Row{"no hero yet", false, true, Hero::None, false},
         })
    {
        SCOPED_TRACE(row.name);
        TimerGame timer;
        timer.gateOpen = row.gateOpen;
        Engine::Entity hero = Engine::Entity::Null;
        switch (row.hero)
        {
        case Hero::Healthy:
            hero = timer.GiveHero(16, 100);
            break;
        case Hero::AtFifteen:
            hero = timer.GiveHero(15, 100);
            break;
        case Hero::AtFifteenOf20:
            hero = timer.GiveHero(3, 20);
            break;
        case Hero::WithoutHealth:
            // The spawner gets a healthy hero first and loses the component afterwards, so it
            // still holds an entity when the timer looks.
            hero = timer.GiveHero(50, 100);
            timer.level.game.entities().Remove<HealthData>(hero);
            break;
        case Hero::Gone:
            hero = timer.GiveHero(50, 100);
            timer.level.game.entities().Destroy(hero);
            break;
        case Hero::None:
            break;
        }
        if (row.finish)
        {
            timer.level.manager().OnWin();
        }

        timer.StepSeconds(9);
        EXPECT_EQ(timer.TimerInters(), 0) << "not before the timer's period";
        timer.StepSeconds(1);
        EXPECT_EQ(timer.TimerInters(), row.offered ? 1 : 0);

        // The timer is armed again whatever the outcome: once everything allows it, the next period offers.
        timer.gateOpen = true;
        timer.GiveHero(80, 100);
        timer.StepSeconds(9);
        EXPECT_EQ(timer.TimerInters(), row.offered ? 1 : 0);
        timer.StepSeconds(1);
        // An offered row goes from 1 to 2 and a refused one from 0 to 1. The decided level stays
        // at 0, since winning ends the offers for good.
        EXPECT_EQ(timer.TimerInters(), (row.offered ? 1 : 0) + (row.finish ? 0 : 1));
        // The spawner complains about the parts of the game these scenes leave out; the level flow must not.
        EXPECT_EQ(timer.level.game.ErrorsContaining("GameManager"), 0);
    }
}

TEST(TimerInterstitial, RunsOnRealTimeWhileTheGameIsPaused)
{
    TimerGame timer;
    timer.GiveHero(100, 100);
    Engine::Time::SetTimeScale(0.0f);

    timer.StepSeconds(9);
    EXPECT_EQ(timer.TimerInters(), 0);
    timer.StepSeconds(1);
    EXPECT_EQ(timer.TimerInters(), 1);
    timer.StepSeconds(10);
    EXPECT_EQ(timer.TimerInters(), 2);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the level flow leaves the time scale alone";
}

TEST(TimerInterstitial, EndsWithItsSceneAndStartsOverWithTheNext)
{
    TimerGame timer;
    timer.GiveHero(100, 100);
    // Half a period is used up here. A timer that outlived the scene would fire 5 s into the next
    // one, inside the 9 s checked below.
    timer.StepSeconds(5);

    timer.level.manager().ChangeScene(1);
    timer.spawner =
        Engine::SceneManager::activeScene().CreateGameObject("Heroes")->AddComponent<Managers::HeroSpawner>();
    timer.GiveHero(100, 100);

    timer.StepSeconds(9);
    EXPECT_EQ(timer.TimerInters(), 0) << "the old scene's timer died with its controller";
    timer.StepSeconds(1);
    EXPECT_EQ(timer.TimerInters(), 1);
}

} // namespace
