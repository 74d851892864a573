/*
 * Tests damage and death: first the damage routine on a bare world, then the late system that
 * removes characters whose health has run out and reports the frame's deaths to the level. Outside
 * the first test, health is written directly through Kill or CharacterDesc, so deaths are checked
 * apart from the routine that deals damage. A test steps frames, then reads the entities, the
 * recorded animation and bar calls, the kill counter and the logged events. DamageSystem is
 * registered before the hero is made ready, and deaths wait for that readiness.
 */
#include "CombatTestSupport.h"

#include "engine/ecs/World.h"
#include "flow/Joystick.h"
#include "flow/LevelManager.h"
#include "flow/LosePanel.h"
#include "flow/ReviveOverlay.h"
#include "sdk/TamberAnalytics.h"
#include "simulation/DamageSystem.h"
#include "simulation/EnemyCounter.h"
#include "simulation/EnemyWeaponSystem.h"

#include "harness/RegisteredSystems.h"
#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace
{

using namespace SharedECS::Components;
using Engine::Entity;
using SharedECS::Systems::DamageSystem;
using SharedECS::Systems::EnemyWeaponSystem;

// ---- the damage routine ----

TEST(GiveDamage, LowersHealthWithoutClampAndFillsTheMailboxUnlessImmune)
{
    // health and hasMono decide which components the target gets. An expected value is checked
    // just when its component is there, so the 0 given for a missing one is a filler.
    struct Row
    {
        const char* name;
        std::optional<HealthData> health;
        bool hasMono;
        IgnoreDamage ignore;
        std::vector<int> hits;
        // Expected:
        int expectedHealth;
        int expectedDamageGiven;
    };
    // Health and mailbox are kept separately: 25 on 10 leaves health at -15 while the mailbox
    // holds 25, the full hit and not the 10 that were left. Hits of 10 and 15 on 100 leave 75 and
    // sum to 25 in the mailbox. An immune target changes in neither.
    const Row rows[] = {
        {"25 on 10 goes below zero", HealthData{10, 10}, true, {}, {25}, -15, 25},
        {"hits in one frame add up", HealthData{100, 100}, true, {}, {10, 15}, 75, 25},
        {"already dead keeps losing", HealthData{-5, 100}, true, {}, {10}, -15, 10},
        {"immune while healing", HealthData{10, 10}, true, {false, true}, {25}, 10, 0},
        {"immune during the nuke", HealthData{10, 10}, true, {true, false}, {25}, 10, 0},
        {"both immunities off", HealthData{10, 10}, true, {false, false}, {4}, 6, 4},
        {"no health still fills the mailbox", std::nullopt, true, {}, {25}, 0, 25},
        {"no mailbox still loses health", HealthData{10, 10}, false, {}, {3}, 7, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Engine::World world;
        Engine::EntityManager& entities = world.Entities();
        const Entity target = entities.Create();
        if (row.health)
        {
            entities.Add(target, *row.health);
        }
        if (row.hasMono)
        {
            entities.Add(target, MonoData{});
        }
        // Added in each row, also with both flags off, so immunity comes from a flag and not from
        // the component's presence.
        entities.Add(target, row.ignore);

        for (int hit : row.hits)
        {
            EnemyWeaponSystem::GiveDamage(hit, target, entities);
        }

        if (row.health)
        {
            EXPECT_EQ(entities.Get<HealthData>(target).health, row.expectedHealth);
            EXPECT_EQ(entities.Get<HealthData>(target).startHealth, row.health->startHealth);
        }
        if (row.hasMono)
        {
            EXPECT_EQ(entities.Get<MonoData>(target).damageGiven, row.expectedDamageGiven);
        }
    }
}

// ---- deaths ----

// The combat scene with the damage system in the late group, and a ready hero.
class DamageSystemTest : public ::testing::Test
{
protected:
    // The system is in the group before MakeReadyHero steps its frame, so it is already there in
    // the frame that makes the hero ready. The hero has full health and survives it.
    DamageSystemTest()
    {
        AddAsRegistered<DamageSystem>(game.game.world().LateSimulationGroup());
        hero = game.MakeReadyHero();
    }

    Engine::EntityManager& entities() { return game.entities(); }
    int CountedKills() { return UIManager::instance->EnemyCounter()->amount(); }

    CombatGame game;
    Character hero;
};

// The death spreads over two frames: animation, bar, kill count and removal in the first, coins in
// the second. The second frame also shows that the death is not played or counted again.
TEST_F(DamageSystemTest, ADeadEnemyDiesOnceDropsItsCoinsAboveTheBodyAndGoesWithItsChildren)
{
    const Character enemy = game.MakeCharacter({.position = {4.0f, 0.0f, -2.0f}, .enemy = true, .coins = 3});
    const Entity child = game.MakeChild(enemy.entity);
    game.game.StepFrames(1); // the transform system fills the enemy's child list
    const int killsBefore = game.manager().enemiesKilled();
    Engine::EntityQuery& coins = entities().CreateQuery(Engine::QueryDesc().All<const CollectiblesData>());

    game.Kill(enemy.entity);
    game.game.StepFrames(1);

    EXPECT_FALSE(entities().Exists(enemy.entity)) << "destroyed at the end of the frame of death";
    EXPECT_FALSE(entities().Exists(child));
    EXPECT_EQ(enemy.anim->deaths, 1);
    EXPECT_FALSE(enemy.bar->gameObject().activeSelf()) << "the bar is hidden";
    // Kill writes health 0 without dealing a hit, so a call on the bar could come only from the
    // handling of the death, which must hide the bar and do no more to it.
    EXPECT_EQ(enemy.bar->calls, 0);
    EXPECT_EQ(game.manager().enemiesKilled(), killsBefore + 1);
    EXPECT_EQ(CountedKills(), 1);
    EXPECT_EQ(coins.Count(), 0) << "coins appear at the start of the next frame";

    game.game.StepFrames(1);

    const std::vector<Entity> dropped = coins.ToEntityArray();
    ASSERT_EQ(dropped.size(), 3u);
    std::vector<glm::vec3> velocities;
    for (Entity coin : dropped)
    {
        ExpectVecNear(glm::vec3(4.0f, 1.0f, -2.0f), entities().Get<Engine::Translation>(coin).Value);
        velocities.push_back(entities().Get<Engine::PhysicsVelocity>(coin).Linear);
    }
    EXPECT_NE(velocities[0], velocities[1]);
    EXPECT_NE(velocities[0], velocities[2]);
    EXPECT_NE(velocities[1], velocities[2]);
    EXPECT_EQ(enemy.anim->deaths, 1) << "an entity dies once";
    EXPECT_EQ(CountedKills(), 1);
}

// The kills the level had counted when it was decided, read as the decision is logged; -1 while undecided.
class DecisionProbe
{
public:
    explicit DecisionProbe(int killsBefore)
    {
        _id = TamberAnalytics::Subscribe(
            [this, killsBefore](const TamberEvent& event, bool, const TamberTargets&)
            {
                if (event.name == "LevelComplete" || event.name == "LevelFail")
                {
                    killsWhenDecided = Managers::GameManager::instance->enemiesKilled() - killsBefore;
                }
            });
    }
    // The listener holds this, so the subscription must end with the probe.
    ~DecisionProbe() { TamberAnalytics::Unsubscribe(_id); }
    // A copy would hold the same id, and its destructor would end the first probe's subscription.
    DecisionProbe(const DecisionProbe&) = delete;
    DecisionProbe& operator=(const DecisionProbe&) = delete;

    int killsWhenDecided = -1;

private:
    TamberAnalytics::ListenerId _id = 0;
};

TEST(DamageSystemReports, AFrameIsReportedOnceAfterAllItsDeathsWithTheLossFirst)
{
    // Far more kills than any row makes: the level is not won.
    constexpr int kOutOfReach = 99;
    struct Row
    {
        const char* name;
        int enemies;    // enemies dying in the frame
        int killsToWin; // kills the level still needs
        bool heroDies;
        bool baseDies;
        // Expected:
        int kills;
        int killedPoints;    // losses reported as the hero's death
        int destroyedPoints; // losses reported as the base's destruction
        bool won;
        int killsWhenDecided; // -1: the level stays undecided
    };
    // In the last row both outcomes are due at once: two kills reach the needed two, but the
    // hero's death is reported first, so the level is lost with 0 kills counted and the two are
    // added afterwards. With hero and base both dead, a single loss is logged, as KilledPoint.
    const Row rows[] = {
        {"nothing dies", 0, kOutOfReach, false, false, 0, 0, 0, false, -1},
        // Reported one by one, the second death would decide the level with two kills counted.
        {"three enemies count three in one report", 3, 2, false, false, 3, 0, 0, true, 3},
        {"kills short of the total do not win", 2, 3, false, false, 2, 0, 0, false, -1},
        {"the last enemy wins", 1, 1, false, false, 1, 0, 0, true, 1},
        {"the hero", 0, kOutOfReach, true, false, 0, 1, 0, false, 0},
        {"the base", 0, kOutOfReach, false, true, 0, 0, 1, false, 0},
        {"the hero and the base lose once as the hero", 0, kOutOfReach, true, true, 0, 1, 0, false, 0},
        {"the hero and the last enemy is a loss", 2, 2, true, false, 2, 1, 0, false, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CombatGame combat;
        AddAsRegistered<DamageSystem>(combat.game.world().LateSimulationGroup());
        // Enemies are made before the hero, so the query meets them first: a kill reported before the hero's
        // death would win the level.
        std::vector<Character> enemies;
        for (int i = 0; i < row.enemies; ++i)
        {
            enemies.push_back(combat.MakeCharacter({.enemy = true}));
        }
        const Character heroCharacter = combat.MakeReadyHero();
        const Character base = combat.MakeCharacter({});
        combat.manager().Level()->SetBase(base.entity, glm::vec3(0.0f));
        const int killsBefore = combat.manager().enemiesKilled();
        // SetTotalEnemies takes a total, so kills counted earlier are added to what the row still
        // needs.
        combat.manager().SetTotalEnemies(killsBefore + row.killsToWin);
        const DecisionProbe decision(killsBefore);

        // No frame is stepped between these writes, so all the deaths fall into one frame. Until
        // now the enemies had health 100 and outlived the frame that made the hero ready.
        for (const Character& enemy : enemies)
        {
            combat.Kill(enemy.entity);
        }
        if (row.heroDies)
        {
            combat.Kill(heroCharacter.entity, -10);
        }
        if (row.baseDies)
        {
            combat.Kill(base.entity);
        }
        // The first frame holds the deaths; the second would show a report made twice.
        combat.game.StepFrames(2);

        EXPECT_EQ(combat.manager().enemiesKilled() - killsBefore, row.kills);
        EXPECT_EQ(UIManager::instance->EnemyCounter()->amount(), row.kills);
        const int losses = row.killedPoints + row.destroyedPoints;
        EXPECT_EQ(combat.Count("LevelFail"), losses);
        EXPECT_EQ(combat.Count("KilledPoint"), row.killedPoints);
        EXPECT_EQ(combat.Count("DestroyedPoint"), row.destroyedPoints);
        EXPECT_EQ(combat.Count("LevelComplete"), row.won ? 1 : 0);
        EXPECT_EQ(combat.manager().finish(), row.won || losses > 0);
        EXPECT_EQ(decision.killsWhenDecided, row.killsWhenDecided) << "kills counted when the level was decided";
        EXPECT_EQ(combat.entities().Exists(heroCharacter.entity), !row.heroDies);
        EXPECT_EQ(combat.entities().Exists(base.entity), !row.baseDies);
        EXPECT_EQ(heroCharacter.anim->deaths, row.heroDies ? 1 : 0);
        EXPECT_EQ(base.anim->deaths, row.baseDies ? 1 : 0);
    }
}

// What keeps a hero at zero health alive is an offer, new or already showing. Without an overlay
// the death goes through and loses the level; after a win it goes through too, but no loss is
// logged.
TEST(DamageSystemRevive, TheHeroStaysWhileARevivalIsOfferedAndDiesOtherwise)
{
    enum class Offer
    {
        Available,    // the overlay may offer now
        AlreadyUp,    // the overlay shows an offer made before
        NoOverlay,    // the scene has none
        LevelDecided, // the level was won before the hero's health ran out
    };
    struct Row
    {
        const char* name;
        Offer offer;
        // Expected:
        bool heroStays;
        int losses;
    };
    const Row rows[] = {
        {"a revival may be offered", Offer::Available, true, 0},
        {"an offer is already up", Offer::AlreadyUp, true, 0},
        {"no revive overlay", Offer::NoOverlay, false, 1},
        {"the level is decided", Offer::LevelDecided, false, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CombatGame combat;
        AddAsRegistered<DamageSystem>(combat.game.world().LateSimulationGroup());
        if (row.offer != Offer::NoOverlay)
        {
            combat.AddReviveOverlay();
        }
        const Character heroCharacter = combat.MakeReadyHero();
        std::vector<bool> joystick;
        Joystick::instance->OnSetActive.Add([&joystick](bool active) { joystick.push_back(active); });
        if (row.offer == Offer::AlreadyUp)
        {
            UI::ReviveOverlay::instance->Show();
        }
        if (row.offer == Offer::LevelDecided)
        {
            combat.manager().OnWin();
        }
        // Taken after Show or OnWin, so a joystick switch caused by either is already in it; the
        // check below is whether the death adds another.
        const std::vector<bool> joystickBefore = joystick;

        combat.Kill(heroCharacter.entity);
        // The hero's health stays at 0 through all three frames, so the later two show that a
        // standing offer is neither repeated nor turned into a death.
        combat.game.StepFrames(3);

        EXPECT_EQ(combat.entities().Exists(heroCharacter.entity), row.heroStays);
        EXPECT_EQ(heroCharacter.anim->deaths, row.heroStays ? 0 : 1);
        EXPECT_EQ(combat.Count("LevelFail"), row.losses);
        if (row.offer == Offer::Available)
        {
            EXPECT_TRUE(UI::ReviveOverlay::instance->showing());
            // CombatGame's destructor sets the scale back to 1, so the next row does not start
            // with stopped time.
            EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the offer stops the game";
            EXPECT_EQ(joystick, std::vector<bool>{false}) << "offered once, in the first frame";
        }
        else if (row.offer != Offer::NoOverlay)
        {
            EXPECT_EQ(joystick, joystickBefore) << "no new offer";
            EXPECT_EQ(UI::ReviveOverlay::instance->showing(), row.offer == Offer::AlreadyUp);
        }
    }
}

TEST(DamageSystemGuards, LeavesAloneWhatItMustNotTouch)
{
    // prepare may be empty. animGone and barGone say that prepare destroys that object, so the
    // test must not follow its pointer; with barGone set, barShown is not read.
    struct Row
    {
        const char* name;
        CharacterDesc desc;
        std::function<void(CombatGame&, const Character&)> prepare;
        bool animGone;
        bool barGone;
        // Expected:
        bool survives;
        bool barShown;
    };
    // Health 1 and 0 mark the border between living and dead. The row with -5 survives by its tag
    // alone. With hasBar false the bridge data still names a bar, and that bar must stay shown:
    // the flag decides, not the pointer.
    const Row rows[] = {
        {"zero health is left to the holder's own system",
         {.health = -5},
         [](CombatGame& combat, const Character& c)
         { combat.entities().Add<SharedECS::Tags::DontDestroyOnZeroHealthTag>(c.entity); },
         false,
         false,
         true,
         true},
        {"a living character", {.health = 1}, nullptr, false, false, true, true},
        {"a character without a bar keeps a bar it names",
         {.health = 0, .hasBar = false},
         nullptr,
         false,
         false,
         false,
         true},
        {"a bar already gone",
         {.health = 0},
         [](CombatGame&, const Character& c) { Engine::Destroy(&c.bar->gameObject()); },
         false,
         true,
         false,
         false},
        {"a controller already gone",
         {.health = 0},
         [](CombatGame&, const Character& c) { Engine::Destroy(&c.anim->gameObject()); },
         true,
         false,
         false,
         false},
        {"without a level the base dies silently",
         {.health = 0},
         [](CombatGame& combat, const Character& c)
         {
             // Set as the base while the level is still there to take it; the level object is
             // destroyed next, before the death is handled.
             combat.manager().Level()->SetBase(c.entity, glm::vec3(0.0f));
             Engine::Destroy(&combat.manager().Level()->gameObject());
         },
         false,
         false,
         false,
         false},
        {"any other holder dies silently", {.health = 0}, nullptr, false, false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CombatGame combat;
        AddAsRegistered<DamageSystem>(combat.game.world().LateSimulationGroup());
        combat.MakeReadyHero();
        // Made after the hero's ready frame: a victim at 0 health made earlier would die in that
        // frame, before prepare could run.
        const Character victim = combat.MakeCharacter(row.desc);
        const int healthBefore = row.desc.health;
        if (row.prepare)
        {
            row.prepare(combat, victim);
        }

        combat.game.StepFrames(2);

        EXPECT_EQ(combat.entities().Exists(victim.entity), row.survives);
        if (row.survives)
        {
            // Kept exactly as it was, neither reset nor clamped: -5 stays -5.
            EXPECT_EQ(combat.entities().Get<HealthData>(victim.entity).health, healthBefore);
        }
        if (!row.animGone)
        {
            EXPECT_EQ(victim.anim->deaths, row.survives ? 0 : 1);
        }
        if (!row.barGone)
        {
            EXPECT_EQ(victim.bar->gameObject().activeSelf(), row.barShown);
            EXPECT_EQ(victim.bar->calls, 0);
        }
        // The hero is alive in each row, and the one base among the victims has lost its level, so
        // no death here may decide the game.
        EXPECT_EQ(combat.Count("LevelFail"), 0);
        EXPECT_FALSE(combat.manager().finish());
    }
}

// An enemy made with health 0 is dead from the start, yet three frames leave it alone. The only
// frame between the two sets of checks is the one MakeReadyHero steps, so the death there shows
// that DamageSystem sees the hero ready within that same frame and that waiting deaths are not
// lost.
TEST(DamageSystemGuards, DeathsWaitUntilTheHeroIsReady)
{
    CombatGame combat;
    AddAsRegistered<DamageSystem>(combat.game.world().LateSimulationGroup());
    const Character enemy = combat.MakeCharacter({.health = 0, .enemy = true});

    combat.game.StepFrames(3);

    EXPECT_TRUE(combat.entities().Exists(enemy.entity));
    EXPECT_EQ(enemy.anim->deaths, 0);

    combat.MakeReadyHero();

    EXPECT_FALSE(combat.entities().Exists(enemy.entity)) << "dies in the frame the hero becomes ready";
    EXPECT_EQ(enemy.anim->deaths, 1);
    EXPECT_EQ(UIManager::instance->EnemyCounter()->amount(), 1);
}

} // namespace
