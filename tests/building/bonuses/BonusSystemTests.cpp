/*
 * Runs the healing, nuke ring and magnet mine systems on the combat scene without any buttons.
 * Each part has a small game class that registers the systems it needs in their update group and
 * creates a ready hero; the tests then build the bonus entity by hand, step frames and read the
 * components back. The expected numbers follow from the frame length of 0.1 s, except where the
 * mine test passes its own. Changing a start value in a game class therefore changes the sums in
 * its tests.
 */
#include "simulation/damage/CombatTestSupport.h"

#include "simulation/BonusComponents.h"
#include "simulation/Components.h"
#include "simulation/EnemyTargetingSystem.h"
#include "simulation/EnemyWeaponSystem.h"
#include "simulation/HealBonusSystem.h"
#include "simulation/MagnetMineSystem.h"
#include "simulation/NukeDamageSystem.h"

#include "harness/RegisteredSystems.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace
{

using namespace SharedECS::Components;
using Engine::Entity;

// Leaves room for the rounding that builds up when single-precision frame times are summed.
constexpr float kTolerance = 1e-3f;

// ---- healing ----

// A hero 40 health short of its 100, healing over 5 s, with the frames of the combat scene (0.1 s).
class HealGame
{
public:
    // The health of 60 and the 40 in HealBonusData describe the same gap below the maximum of 100,
    // so they have to be changed together.
    HealGame()
    {
        AddAsRegistered<SharedECS::Systems::HealBonusSystem>(combat.game.world().SimulationGroup());
        hero = combat.MakeReadyHero();
        combat.entities().Get<HealthData>(hero.entity).health = 60;
        combat.entities().Add(hero.entity, IgnoreDamage{});
        combat.entities().Add(hero.entity, MonoData{});
        combat.entities().Add(hero.entity, HealBonusData{5.0f, 0.0f, 40.0f});
    }

    // What the health bar is told, kept apart from the real health: it climbs from 0 towards the
    // missing 40 during the healing and is set to the maximum of 100 at the end.
    float Restored() { return combat.entities().Get<MonoData>(hero.entity).healthRestored; }
    int Health() { return combat.entities().Get<HealthData>(hero.entity).health; }
    bool Immune() { return combat.entities().Get<IgnoreDamage>(hero.entity).ignoreFromBonus; }
    bool Healing() { return combat.entities().Has<HealBonusData>(hero.entity); }

    CombatGame combat;
    Character hero;
};

TEST(HealBonusSystem, FillsTheBarEvenlyWhileTheHeroIsImmuneAndEndsAtFullHealth)
{
    HealGame heal;
    // 1 s of healing.
    heal.combat.game.StepFrames(10);
    EXPECT_NEAR(heal.Restored(), 8.0f, kTolerance) << "40 missing over 5 s is 8 a second";
    EXPECT_EQ(heal.Health(), 60) << "the real health waits for the end";
    EXPECT_TRUE(heal.Immune());

    // A hit on the way does not count.
    SharedECS::Systems::EnemyWeaponSystem::GiveDamage(30, heal.hero.entity, heal.combat.entities());
    EXPECT_EQ(heal.Health(), 60);

    // 49 frames in all: 4.9 s at 8 a second is 39.2, just short of the end.
    heal.combat.game.StepFrames(39);
    EXPECT_NEAR(heal.Restored(), 39.2f, 0.01f);
    EXPECT_TRUE(heal.Healing());
    // Fifty frames of 0.1 s add up to a hair under 5 s in single precision: the end may take one frame more.
    heal.combat.game.StepFrames(2);
    EXPECT_EQ(heal.Health(), 100);
    EXPECT_FLOAT_EQ(heal.Restored(), 100.0f) << "the bar is told to fill to the maximum";
    EXPECT_FALSE(heal.Immune());
    EXPECT_FALSE(heal.Healing()) << "the bonus comes off at the end of the frame";
}

TEST(HealBonusSystem, APauseHoldsTheHealing)
{
    HealGame heal;
    heal.combat.game.StepFrames(5);
    const float before = heal.Restored();
    Engine::Time::SetTimeScale(0.0f);
    // 10 s of real time, twice the whole healing, so any progress during the pause would show.
    heal.combat.game.StepFrames(100);
    EXPECT_FLOAT_EQ(heal.Restored(), before);
    EXPECT_TRUE(heal.Healing());
    Engine::Time::SetTimeScale(1.0f);
    // Together with the first 5 frames this is 4.9 s; two more make 5.1 s.
    heal.combat.game.StepFrames(44);
    EXPECT_TRUE(heal.Healing()) << "the pause added nothing to the 5 s";
    heal.combat.game.StepFrames(2);
    EXPECT_EQ(heal.Health(), 100);
}

// ---- the nuke's ring ----

class RingGame
{
public:
    RingGame()
    {
        AddAsRegistered<SharedECS::Systems::NukeDamageSystem>(combat.game.world().LateSimulationGroup());
        combat.MakeReadyHero();
    }

    // The ring starts at startRadius and grows by radius / duration a second, not by the distance
    // left divided by the duration. It is therefore full before duration has passed whenever
    // startRadius is above 0. The default LocalToWorld puts its centre at the origin, from which
    // the tests measure their distances.
    Entity MakeBlast(float startRadius, float radius, float duration, int damage)
    {
        const Entity blast = combat.entities().Create();
        combat.entities().Add(blast, Engine::LocalToWorld{});
        combat.entities().Add(blast, DamageData{damage});
        combat.entities().Add(blast, NukeData{startRadius, radius, duration});
        return blast;
    }

    int Health(const Character& character) { return combat.entities().Get<HealthData>(character.entity).health; }

    CombatGame combat;
};

TEST(NukeRing, GrowsAtItsRadiusOverDurationAndGoesTheFrameAfterItIsFull)
{
    RingGame ring;
    const Entity blast = ring.MakeBlast(2.0f, 10.0f, 2.0f, 1);
    std::vector<float> radii;
    int framesAlive = 0;
    // The limit of 30 frames ends the loop even if the blast is never destroyed.
    for (int frame = 0; frame < 30 && ring.combat.entities().Exists(blast); ++frame)
    {
        ring.combat.game.StepFrames(1);
        // Null after the frame that destroys the blast, so that frame adds neither a radius nor a
        // count.
        if (const NukeData* nuke = ring.combat.entities().TryGet<NukeData>(blast))
        {
            radii.push_back(nuke->Radius);
            ++framesAlive;
        }
    }
    ASSERT_GE(radii.size(), 2u);
    EXPECT_NEAR(radii[0], 2.5f, kTolerance) << "5 units a second at 0.1 s a frame";
    EXPECT_NEAR(radii[1], 3.0f, kTolerance);
    // 8 units to grow at 5 a second: full after 1.6 s (16 frames), destroyed at the start of the next.
    EXPECT_EQ(framesAlive, 16);
    // The sixteenth frame: 2 + 16 * 0.5 = 10.
    EXPECT_NEAR(radii[15], 10.0f, kTolerance);
    EXPECT_FALSE(ring.combat.entities().Exists(blast));
}

TEST(NukeRing, HitsEveryEnemyWithinItsRadiusEveryFrameAndNothingBeyond)
{
    struct Row
    {
        const char* name;
        glm::vec3 position;
        int hitsInTwoFrames;
    };
    // A frame's hits are taken at the radius it starts with, and the ring grows afterwards: 5.0 in
    // the first frame and 5.2 in the second. The enemy at 5.1 is therefore missed once and hit
    // once, for 100 - 7 = 93 health. The enemy at (3, 0, 4) is exactly 5 away, which counts as
    // inside.
    for (const Row& row :
         {Row{"at the centre", {0, 0, 0}, 2}, Row{"exactly at the radius", {3, 0, 4}, 2},
          Row{"above, within the radius in three dimensions", {0, 4.9f, 0}, 2},
          Row{"just beyond, reached by the growth", {5.1f, 0, 0}, 1}, Row{"out of reach", {9, 0, 0}, 0}})
    {
        SCOPED_TRACE(row.name);
        RingGame ring;
        const Character enemy = ring.combat.MakeCharacter({.position = row.position, .health = 100, .enemy = true});
        ring.MakeBlast(5.0f, 100.0f, 50.0f, 7); // grows by 0.2 a frame
        ring.combat.game.StepFrames(2);
        EXPECT_EQ(ring.Health(enemy), 100 - 7 * row.hitsInTwoFrames);
    }
}

// ---- the magnet mine ----

class MineGame
{
public:
    // Two systems share the work: MagnetMineSystem runs the mine's life and its blast, while
    // EnemyTargetingSystem turns the enemies towards it. The test needs both.
    MineGame()
    {
        AddAsRegistered<SharedECS::Systems::MagnetMineSystem>(combat.game.world().SimulationGroup());
        AddAsRegistered<SharedECS::Systems::EnemyTargetingSystem>(combat.game.world().SimulationGroup());
        combat.MakeReadyHero();
    }

    Entity MakeMine(glm::vec3 position, float lifeTime, float radius)
    {
        const Entity mine = combat.entities().Create();
        combat.entities().Add(mine, Engine::Translation{position});
        // The life is given twice because one copy counts down while the other keeps the full
        // value to go back to after the blast.
        combat.entities().Add(mine, MagnetMineData{lifeTime, lifeTime, radius, {}});
        return mine;
    }

    Character MakeEnemy(glm::vec3 position)
    {
        const Character enemy = combat.MakeCharacter({.position = position, .health = 100, .enemy = true});
        // The target is read from AimData, which starts out with none, so a mine found there was
        // put there by the targeting.
        combat.entities().Add(enemy.entity, AimData{Entity::Null, {}, 0.0f, 0.0f});
        return enemy;
    }

    CombatGame combat;
};

TEST(MagnetMine, DrawsTheEnemiesWhileLiveThenBlowsUpWhatIsWithinItsRadiusAndSwitchesOff)
{
    MineGame mines;
    const glm::vec3 at{-6.0f, 0.0f, -5.0f};
    const Entity mine = mines.MakeMine(at, 0.6f, 7.0f);
    const Character inside = mines.MakeEnemy(at + glm::vec3(7.0f, 0.0f, 0.0f));
    // Just 0.01 beyond the radius of 7. This enemy survives the blast and can show later where it
    // aims without a mine.
    const Character outside = mines.MakeEnemy(at + glm::vec3(0.0f, 0.0f, 7.01f));

    mines.combat.game.StepFrames(1);
    EXPECT_EQ(mines.combat.entities().Get<AimData>(inside.entity).target, mine) << "a live mine draws every enemy";
    EXPECT_EQ(mines.combat.entities().Get<AimData>(outside.entity).target, mine);

    // Life left: 0.6 - 0.1 - 0.25 = 0.25. The next step of the same length uses it up and sets off
    // the blast.
    mines.combat.game.StepFrame(0.25f);
    EXPECT_EQ(mines.combat.entities().Get<HealthData>(inside.entity).health, 100) << "0.25 s of life left";
    mines.combat.game.StepFrame(0.25f);
    EXPECT_LE(mines.combat.entities().Get<HealthData>(inside.entity).health, 100 - 100000)
        << "exactly at the radius is inside";
    EXPECT_EQ(mines.combat.entities().Get<HealthData>(outside.entity).health, 100);
    EXPECT_FLOAT_EQ(mines.combat.entities().Get<MagnetMineData>(mine).lifeTime, 0.6f) << "ready for the next offer";
    // Disabled and not destroyed, which is why its components can still be read here.
    EXPECT_FALSE(mines.combat.entities().IsEnabled(mine)) << "switched off at the end of the frame";

    // The mine goes off only at the end of the blast frame, so the targeting first runs without it
    // in this one.
    mines.combat.game.StepFrames(1);
    EXPECT_NE(mines.combat.entities().Get<AimData>(outside.entity).target, mine)
        << "back to the normal targets once the mine is off";
}

} // namespace
