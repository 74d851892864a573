#include "FreshGameTest.h"

#include "app/Application.h"
#include "app/GameSystems.h"
#include "engine/ecs/World.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "harness/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{

using GameFrameOrder = FreshGameTest;

// The game's own systems, as the registration list puts them into one frame: initialisation, the fixed-step
// group once per fixed step, the default group, the late group, then the presentation.
std::vector<std::string> RegisteredFrame(Engine::World& world, int fixedSteps)
{
    std::vector<std::string> frame;
    auto append = [&frame](const Engine::SystemGroup& group)
    {
        for (const Engine::System* system : group.Systems())
        {
            frame.push_back(system->Name());
        }
    };
    append(world.InitializationGroup());
    for (int step = 0; step < fixedSteps; ++step)
    {
        append(world.FixedStepGroup());
    }
    append(world.SimulationGroup());
    append(world.LateSimulationGroup());
    append(world.PresentationGroup());
    return frame;
}

// The registered systems that ran this frame, in the order they ran (the world's own buffers and transforms
// left out: they are not in the list).
std::vector<std::string> RanThisFrame(const Engine::World& world, const std::set<std::string>& registered)
{
    std::vector<std::string> ran;
    for (const std::string& name : world.SystemNamesRunThisFrame())
    {
        if (registered.count(name) != 0)
        {
            ran.push_back(name);
        }
    }
    return ran;
}

// Whether `ran` keeps the order of `frame`, skipping the systems that had nothing to do.
bool KeepsOrder(const std::vector<std::string>& ran, const std::vector<std::string>& frame)
{
    size_t next = 0;
    for (const std::string& name : frame)
    {
        if (next < ran.size() && ran[next] == name)
        {
            ++next;
        }
    }
    return next == ran.size();
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
    {
        text += "\n  " + name;
    }
    return text;
}

// Played from the start tap, every frame runs the game's systems in the order of the registration list.
TEST_F(GameFrameOrder, EveryFrameOfPlayRunsTheSystemsInTheOrderOfTheList)
{
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 20261231;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    Engine::World& world = app.world();
    std::set<std::string> registered;
    for (const std::string& name : RegisteredFrame(world, 1))
    {
        registered.insert(name);
    }
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, 1.0f / 30.0f, 600));

    size_t mostRun = 0;
    for (int frame = 0; frame < 30 * 30; ++frame)
    {
        player.Play(world.Entities());
        app.Step(1.0f / 30.0f);
        const std::vector<std::string> ran = RanThisFrame(world, registered);
        const std::vector<std::string> expected = RegisteredFrame(world, app.loop().FixedStepsLastFrame());
        ASSERT_TRUE(KeepsOrder(ran, expected))
            << "frame " << frame << " ran:" << Joined(ran) << "\nthe list gives:" << Joined(expected);
        mostRun = std::max(mostRun, ran.size());
    }
    EXPECT_GT(mostRun, registered.size() / 2) << "the frames of play ran hardly any of the list";
}

// The gates stated in the registration list hold in the game's frame: while the loader runs and the game
// scene sets up (no hero yet) nothing that needs the hero runs; in play they all run; once the level is
// decided the level-in-play systems stop while the hero's go on.
TEST_F(GameFrameOrder, TheGatesOfTheListHoldInTheGamesFrame)
{
    ApplicationOptions options;
    options.firstScene = 0; // the loader first: frames without a hero
    options.randomSeed = 20261231;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    Engine::World& world = app.world();
    const std::vector<std::string> heroGated = {"SharedECS::Systems::FireRateShootingSystem",
                                                "SharedECS::Systems::MoveToTargetSystem",
                                                "SharedECS::Systems::MonoBridgeSystem",
                                                "SharedECS::Systems::AnimationMonoSystem",
                                                "SharedECS::Systems::DamageSystem",
                                                "SharedECS::Systems::EnemyWeaponSystem",
                                                "ShopZoneSystem"};
    const std::vector<std::string> playGated = {"SharedECS::Systems::EnemyTargetingSystem",
                                                "SharedECS::Systems::CollectiblesSystem"};
    auto ranAny = [&world](const std::vector<std::string>& names)
    {
        for (const std::string& name : world.SystemNamesRunThisFrame())
        {
            for (const std::string& gated : names)
            {
                if (name == gated)
                {
                    return name;
                }
            }
        }
        return std::string();
    };

    // 1. Until the hero is ready.
    int framesWithoutHero = 0;
    for (int frame = 0; frame < 600 && !Managers::HeroSpawner::Ready(); ++frame)
    {
        app.Step(1.0f / 30.0f);
        if (!Managers::HeroSpawner::Ready())
        {
            ++framesWithoutHero;
            ASSERT_EQ(ranAny(heroGated), "") << "ran before the hero was ready, frame " << frame;
            ASSERT_EQ(ranAny(playGated), "") << "ran before the hero was ready, frame " << frame;
        }
    }
    ASSERT_TRUE(Managers::HeroSpawner::Ready());
    EXPECT_GT(framesWithoutHero, 0) << "the loading frames were not seen";

    // 2. In play, until enemies have come, chased, been shot and dropped coins.
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, 1.0f / 30.0f, 600));
    std::set<std::string> seen;
    for (int frame = 0; frame < 30 * 30; ++frame)
    {
        player.Play(world.Entities());
        app.Step(1.0f / 30.0f);
        const std::vector<std::string> ran = world.SystemNamesRunThisFrame();
        seen.insert(ran.begin(), ran.end());
    }
    for (const std::vector<std::string>* gated : {&heroGated, &playGated})
    {
        for (const std::string& name : *gated)
        {
            EXPECT_EQ(seen.count(name), 1u) << name << " never ran in play";
        }
    }

    // 3. Once the level is decided (lost here, on the spot).
    Managers::GameManager::instance->OnLose(false);
    for (int frame = 0; frame < 30; ++frame)
    {
        app.Step(1.0f / 30.0f);
        ASSERT_EQ(ranAny(playGated), "") << "ran after the level was decided, frame " << frame;
    }
    EXPECT_NE(ranAny(heroGated), "") << "the hero's systems go on behind the end panel";
}

// The systems of the late group run in the game's fixed order (those not built yet left out), and the fixed step
// puts the gates before the physics world is built and the agro fences' reading after the event buffers.
TEST(GameFrameList, TheGroupsKeepTheGamesDeclaredOrder)
{
    Engine::World world;
    RegisterGameSystems(world);
    auto names = [](const Engine::SystemGroup& group)
    {
        std::vector<std::string> listed;
        for (const Engine::System* system : group.Systems())
        {
            listed.push_back(system->Name());
        }
        return listed;
    };
    auto inOrder = [](const std::vector<std::string>& listed, const std::vector<std::string>& order)
    {
        std::vector<std::string> kept;
        for (const std::string& name : listed)
        {
            if (std::find(order.begin(), order.end(), name) != order.end())
            {
                kept.push_back(name);
            }
        }
        std::vector<std::string> expected;
        for (const std::string& name : order)
        {
            if (std::find(listed.begin(), listed.end(), name) != listed.end())
            {
                expected.push_back(name);
            }
        }
        return kept == expected;
    };
    const std::vector<std::string> lateOrder = {
        "SharedECS::Systems::LifeTimeSystem",
        "ShopZoneSystem",
        "SharedECS::Systems::MonoBridgeSystem",
        "MineHitSystem",
        "CarDamageSystem",
        "SharedECS::Systems::AnimationMonoSystem",
        "NukeDamageSystem",
        "SharedECS::Systems::ElectroBulletHitSystem",
        "MineActivationSystem",
        "SharedECS::Systems::BulletTriggerDamageSystem",
        "SharedECS::Systems::RadiusDamageTriggerSystem",
        "SoldierDeathSystem",
        "SharedECS::Systems::DamageSystem",
        "AgroFenceModelSystem",
        "AgroFenceDamageSystem",
        "EngineeringBuildingModelSystem",
        "SharedECS::Systems::BulletHitImpulseTriggerSystem",
        "SharedECS::Systems::BulletHitAmountSystem",
    };
    const std::vector<std::string> late = names(world.LateSimulationGroup());
    EXPECT_TRUE(inOrder(late, lateOrder)) << "the late group gives:" << Joined(late);
    for (const char* name : {"MineHitSystem", "SharedECS::Systems::ElectroBulletHitSystem", "MineActivationSystem",
                             "AgroFenceModelSystem", "AgroFenceDamageSystem", "EngineeringBuildingModelSystem"})
    {
        EXPECT_NE(std::find(late.begin(), late.end(), name), late.end()) << name << " is not in the late group";
    }

    const std::vector<std::string> fixedOrder = {"GatesSystem", "Engine::BuildPhysicsWorldSystem",
                                                 "Engine::StatefulEventsSystem", "AgroFenceHitSystem"};
    const std::vector<std::string> fixed = names(world.FixedStepGroup());
    EXPECT_TRUE(inOrder(fixed, fixedOrder)) << "the fixed step gives:" << Joined(fixed);
    for (const std::string& name : fixedOrder)
    {
        EXPECT_NE(std::find(fixed.begin(), fixed.end(), name), fixed.end()) << name << " is not in the fixed step";
    }
}

// The defenders' systems stand where their rules need them: the engineers choose in the initialisation group;
// the car's hits and the engineers' work read the event buffers of the step; the car's damage and the freeing of
// a dead soldier's post come before the deaths are seen, the car's after the mines' blasts and before the
// animation bridge.
TEST(GameFrameOrderDefenders, TheDefendersStandWhereTheirRulesNeedThem)
{
    Engine::World world;
    RegisterGameSystems(world);
    auto names = [](const Engine::SystemGroup& group)
    {
        std::vector<std::string> list;
        for (const Engine::System* system : group.Systems())
        {
            list.push_back(system->Name());
        }
        return list;
    };
    auto at = [](const std::vector<std::string>& list, const std::string& name)
    {
        const auto found = std::find(list.begin(), list.end(), name);
        EXPECT_NE(found, list.end()) << name << " is not in its group";
        return found - list.begin();
    };
    const std::vector<std::string> init = names(world.InitializationGroup());
    EXPECT_GE(at(init, "EngineerSystem"), 0);

    const std::vector<std::string> fixed = names(world.FixedStepGroup());
    EXPECT_GT(at(fixed, "CarHitSystem"), at(fixed, "Engine::StatefulEventsSystem"));
    EXPECT_GT(at(fixed, "EngineerBuildingSystem"), at(fixed, "Engine::StatefulEventsSystem"));

    const std::vector<std::string> late = names(world.LateSimulationGroup());
    const auto damage = at(late, "SharedECS::Systems::DamageSystem");
    EXPECT_EQ(at(late, "SoldierDeathSystem"), damage - 1);
    EXPECT_GT(at(late, "CarDamageSystem"), at(late, "MineHitSystem"));
    EXPECT_EQ(at(late, "CarDamageSystem") + 1, at(late, "SharedECS::Systems::AnimationMonoSystem"));

    const std::vector<std::string> simulation = names(world.SimulationGroup());
    for (const char* name :
         {"SoldierSystem", "SoldierAimSystem", "SoldierAnimationSystem", "AllyGirlAimSystem", "AllyGirlMovementSystem",
          "CarMoveSystem", "WheelRotateSystem", "EngineerAnimationSystem", "ShopZoneVendingModelSystem"})
    {
        EXPECT_GE(at(simulation, name), 0);
    }
}

} // namespace

namespace
{

// The late group's fixed order: the frame a hit is shown and a death is seen hangs on it. The systems of the
// list that the game has are registered in this order (a system not built yet is simply absent).
TEST_F(GameFrameOrder, TheLateGroupKeepsItsFixedOrder)
{
    const std::vector<std::string> order = {"LifeTimeSystem",
                                            "ShopZoneSystem",
                                            "MonoBridgeSystem",
                                            "MineHitSystem",
                                            "CarDamageSystem",
                                            "AnimationMonoSystem",
                                            "NukeDamageSystem",
                                            "ElectroBulletHitSystem",
                                            "MineActivationSystem",
                                            "BulletTriggerDamageSystem",
                                            "RadiusDamageTriggerSystem",
                                            "SoldierDeathSystem",
                                            "DamageSystem",
                                            "AgroFenceModelSystem",
                                            "AgroFenceDamageSystem",
                                            "EngineeringBuildingModelSystem",
                                            "BulletHitImpulseTriggerSystem",
                                            "BulletHitAmountSystem"};
    Engine::World world;
    RegisterGameSystems(world);
    std::vector<std::string> registered;
    for (const Engine::System* system : world.LateSimulationGroup().Systems())
    {
        const std::string& name = system->Name();
        const size_t colon = name.rfind("::");
        registered.push_back(colon == std::string::npos ? name : name.substr(colon + 2));
    }
    std::vector<std::string> expected;
    for (const std::string& name : order)
    {
        if (std::find(registered.begin(), registered.end(), name) != registered.end())
        {
            expected.push_back(name);
        }
    }
    EXPECT_EQ(registered, expected) << "the late group holds a system outside its fixed order, or out of it";
    EXPECT_NE(std::find(registered.begin(), registered.end(), "NukeDamageSystem"), registered.end());
}

} // namespace
