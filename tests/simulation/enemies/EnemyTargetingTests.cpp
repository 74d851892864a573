/*
 * Checks which entity an enemy aims at, mostly by stepping the targeting system over an enemy at
 * the origin and reading AimData::target back. The row tables name targets as a Pick, and EntityOf
 * turns it into the running test's hero or base, both for the target held beforehand and for the
 * one expected afterwards. The magnet rows skip the world and its frames and call ChooseTarget
 * directly. EnemyArena hands over a ready hero and running time, so a test has to add the system
 * and place its entities before it steps. The last test covers the states in which a target must
 * stay as it was.
 */
#include "EnemyTestSupport.h"

#include "harness/RegisteredSystems.h"
#include "simulation/EnemyTargetingSystem.h"

#include <limits>
#include <optional>
#include <vector>

namespace
{

using namespace EnemyTest;
using Enemies::Components::EnemyJumpData;
using SharedECS::Systems::EnemyTargetingSystem;

// Lets a row name a target before any entity exists; None stands for Entity::Null.
enum class Pick
{
    None,
    Hero,
    Base,
};

// Ordered comparisons with NaN are false, so whether a broken position passes a distance check
// depends on how the check is written. The rows using it pin down the outcome.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Enemies at the origin; the base far away at (0, 0, 40).
const glm::vec3 kBaseAt(0.0f, 0.0f, 40.0f);

// None leaves the switch by its break and shares the Null return at the end, so a row expecting
// None compares against Entity::Null.
Entity EntityOf(Pick pick, Entity hero, Entity base)
{
    switch (pick)
    {
    case Pick::Hero:
        return hero;
    case Pick::Base:
        return base;
    case Pick::None:
        break;
    }
    return Entity::Null;
}

TEST(EnemyTargeting, TakesTheHeroWithinAimDistanceHoldsItBelowLongDistanceElseRunsAtTheBase)
{
    struct Row
    {
        const char* name;
        glm::vec3 hero;
        Pick held;
        std::optional<float> jumpTimer; // with jump data (jump time 1): jumping while below 1
        Pick expected;
    };
    const Row rows[] = {
        {"hero within aimDistance", {5.0f, 0.0f, 0.0f}, Pick::None, std::nullopt, Pick::Hero},
        {"hero exactly at aimDistance is taken", {6.0f, 0.0f, 0.0f}, Pick::Base, std::nullopt, Pick::Hero},
        {"height counts: hero 7 straight above is out of reach",
         {0.0f, 7.0f, 0.0f},
         Pick::None,
         std::nullopt,
         Pick::Base},
        {"held hero between the distances is kept", {9.0f, 0.0f, 0.0f}, Pick::Hero, std::nullopt, Pick::Hero},
        {"held hero exactly at longDistance is dropped", {10.0f, 0.0f, 0.0f}, Pick::Hero, std::nullopt, Pick::Base},
        {"an enemy running at the base ignores a hero between the distances",
         {8.0f, 0.0f, 0.0f},
         Pick::Base,
         std::nullopt,
         Pick::Base},
        {"hero far away: the base", {30.0f, 0.0f, 0.0f}, Pick::None, std::nullopt, Pick::Base},
        {"a jumping enemy keeps its target though the hero is near", {2.0f, 0.0f, 0.0f}, Pick::Base, 0.5f, Pick::Base},
        {"a new jumper keeps its empty target while its first jump time runs",
         {2.0f, 0.0f, 0.0f},
         Pick::None,
         0.0f,
         Pick::None},
        {"a jumper that has landed takes the hero again", {2.0f, 0.0f, 0.0f}, Pick::Base, 1.0f, Pick::Hero},
    };
    // One arena serves all rows: the base stays put, the hero is moved, and the enemy is made anew
    // each time.
    EnemyArena arena;
    AddAsRegistered<EnemyTargetingSystem>(arena.world().SimulationGroup());
    const Entity base = arena.Base(kBaseAt);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        arena.Place(arena.hero, row.hero);
        // The held target has to be in AimData before the frame because the result depends on it.
        // At 9 a held hero stays, since 9 is below 10; at 8 an enemy holding the base keeps it,
        // since 8 is beyond 6.
        const Entity enemy = arena.Enemy(glm::vec3(0.0f), EntityOf(row.held, arena.hero, base));
        // No timer means no EnemyJumpData at all, which is a separate case from a finished jump,
        // where the timer has reached the jump time of 1.
        if (row.jumpTimer)
        {
            arena.entities.Add(enemy, EnemyJumpData{glm::vec2(2.0f, 6.0f), 9.0f, 1.0f, *row.jumpTimer});
        }

        arena.game.StepFrames(1);

        EXPECT_EQ(arena.entities.Get<AimData>(enemy).target, EntityOf(row.expected, arena.hero, base));
        // Otherwise the enemies of earlier rows would stay in the shared arena and be retargeted
        // along with the next one.
        arena.entities.Destroy(enemy);
    }
}

TEST(EnemyTargeting, AMissingOrBrokenHeroOrBaseIsNeverRunAt)
{
    struct Row
    {
        const char* name;
        bool heroGone;
        glm::vec3 hero;
        std::optional<glm::vec3> base; // nothing: the level has no base
        Pick expected;
    };
    const Row rows[] = {
        {"no base, hero far: nothing", false, {30.0f, 0.0f, 0.0f}, std::nullopt, Pick::None},
        {"no base, hero near: the hero", false, {3.0f, 0.0f, 0.0f}, std::nullopt, Pick::Hero},
        {"the hero's entity is gone: the base", true, {3.0f, 0.0f, 0.0f}, kBaseAt, Pick::Base},
        {"a hero at a NaN position: the base", false, {kNaN, 0.0f, 0.0f}, kBaseAt, Pick::Base},
        {"a base at a NaN position: nothing", false, {30.0f, 0.0f, 0.0f}, glm::vec3(0.0f, kNaN, 0.0f), Pick::None},
        {"a base at an infinite position: nothing",
         false,
         {30.0f, 0.0f, 0.0f},
         glm::vec3(kInfinity, 0.0f, 0.0f),
         Pick::None},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new arena per row, because a destroyed hero or a base set on the level would carry
        // over into the next row.
        EnemyArena arena;
        AddAsRegistered<EnemyTargetingSystem>(arena.world().SimulationGroup());
        const Entity base = row.base ? arena.Base(*row.base) : Entity::Null;
        // Placing comes before the destruction below, as Place writes to the entity's Translation.
        arena.Place(arena.hero, row.hero);
        if (row.heroGone)
        {
            arena.entities.Destroy(arena.hero);
        }
        // The enemy starts out holding a bare entity that is neither hero nor base. A row
        // expecting None thus shows that the system cleared the target, which a Null start could
        // not show.
        const Entity enemy = arena.Enemy(glm::vec3(0.0f), arena.entities.Create());

        arena.game.StepFrames(1);

        EXPECT_EQ(arena.entities.Get<AimData>(enemy).target, EntityOf(row.expected, arena.hero, base));
    }
}

TEST(EnemyTargeting, AMagnetMineDrawsEveryEnemyWhereverItIs)
{
    struct Row
    {
        const char* name;
        int magnets;
        glm::vec3 firstMagnet;
        Pick held;
        int expectedMagnet; // -1: not a magnet
        Pick expected;
    };
    const Row rows[] = {
        {"the first magnet, though the hero is near", 2, {200.0f, 0.0f, 0.0f}, Pick::Hero, 0, Pick::None},
        {"one magnet far away", 1, {-500.0f, 0.0f, 9.0f}, Pick::Base, 0, Pick::None},
        {"the first magnet at a NaN position: nothing", 2, {kNaN, 0.0f, 0.0f}, Pick::Base, -1, Pick::None},
        {"no magnet: the hero rule", 0, {0.0f, 0.0f, 0.0f}, Pick::None, -1, Pick::Hero},
    };
    Engine::EntityManager entities;
    const Entity hero = entities.Create<Engine::Translation>();
    entities.Get<Engine::Translation>(hero).Value = glm::vec3(3.0f, 0.0f, 0.0f);
    const Entity base = entities.Create<Engine::Translation>();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Magnets of earlier rows stay in the entity manager, but ChooseTarget is handed only this
        // list.
        std::vector<Entity> magnets;
        for (int i = 0; i < row.magnets; ++i)
        {
            magnets.push_back(entities.Create<Engine::Translation>());
        }
        // Just the first magnet gets the row's position. In the NaN row a second magnet exists and
        // the hero is 3 away, yet nothing is chosen: a broken first magnet does not pass the
        // choice on.
        if (!magnets.empty())
        {
            entities.Get<Engine::Translation>(magnets.front()).Value = row.firstMagnet;
        }
        const AimData aim{EntityOf(row.held, hero, base), glm::vec3(0.0f), kAimDistance, kLongDistance};

        const Entity chosen = EnemyTargetingSystem::ChooseTarget({magnets, hero, base}, glm::vec3(0.0f), aim, entities);

        EXPECT_EQ(chosen,
                  row.expectedMagnet >= 0 ? magnets[size_t(row.expectedMagnet)] : EntityOf(row.expected, hero, base));
    }
}

TEST(EnemyTargeting, LeavesTargetsAloneUntilTheHeroIsReadyAndOnceTheLevelIsDecided)
{
    const glm::vec3 nearHero(2.0f, 0.0f, 0.0f);
    {
        SCOPED_TRACE("no hero spawner: not ready");
        Engine::World world;
        AddAsRegistered<EnemyTargetingSystem>(world.SimulationGroup());
        Engine::EntityManager& entities = world.Entities();
        const Entity hero = entities.Create<Engine::Translation>();
        const Entity enemy = entities.Create<Engine::Translation, Enemies::EnemyData>();
        entities.Add(enemy, AimData{Entity::Null, glm::vec3(0.0f), kAimDistance, kLongDistance});
        // At 2 the hero is well within the aim distance of 6, so a system that ran its rule here
        // would replace the Null target.
        entities.Get<Engine::Translation>(hero).Value = nearHero;

        world.Update(1.0f / 60.0f);

        EXPECT_EQ(entities.Get<AimData>(enemy).target, Entity::Null);
    }
    {
        SCOPED_TRACE("the level is won");
        EnemyArena arena;
        AddAsRegistered<EnemyTargetingSystem>(arena.world().SimulationGroup());
        const Entity base = arena.Base(kBaseAt);
        arena.Place(arena.hero, nearHero);
        const Entity enemy = arena.Enemy(glm::vec3(0.0f), base);
        // The win comes before the system's first frame. With the hero at 2 a single frame of
        // normal play would swap the base for the hero, so the base surviving three frames shows
        // the hold.
        Managers::GameManager::instance->OnWin();

        arena.game.StepFrames(3);

        EXPECT_EQ(arena.entities.Get<AimData>(enemy).target, base);
    }
}

} // namespace
