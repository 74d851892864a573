#include "FreshGameTest.h"

#include "app/Application.h"
#include "engine/ecs/EntityManager.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/LevelManager.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/Components.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <ostream>
#include <string>

namespace
{

// Each level of the shipped list played whole, headless, as the outpost command runs it: won by the scripted
// player of the whole game (the hero with its default weapon, who collects, shops, picks cards, takes the
// bonuses and revives once), and lost by a hero without a weapon.
struct ListedLevel
{
    int index; // in the first level list
    SpawnEnemyType theme;
    const char* name;
};

std::ostream& operator<<(std::ostream& out, const ListedLevel& level)
{
    return out << "level " << level.index + 1 << " (" << level.name << ")";
}

class EveryLevel : public FreshGameTest, public ::testing::WithParamInterface<ListedLevel>
{
protected:
    // Frames of 1/30 s; the longest level lasts six minutes, so twelve minutes of play is plenty.
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr int kMaxFrames = 30 * 60 * 12;

    struct Outcome
    {
        ScriptedPlayer::Run run;
        bool won = false;
        int cards = 0;
        int bonuses = 0;
        bool revived = false;
        int baseHealth = 0; // at the end; the base entity is gone once destroyed
        SpawnEnemyType theme = SpawnEnemyType::zombie;
    };

    static Outcome Play(int levelIndex, CharacterWeaponType rightHand)
    {
        // From the loader, as the game starts, so the advertisement service is up for the revive.
        ApplicationOptions options;
        options.firstScene = 0;
        options.randomSeed = 20261231; // one fixed game per level, so a run repeats exactly
        Application game(options);
        SaveFile& save = SaveFile::instance();
        save.level = levelIndex;
        save.analyticLevel = levelIndex + 1;
        EXPECT_EQ(game.Start(), "");
        save.gameData.rightHand = rightHand;
        ScriptedPlayer player;
        Outcome outcome;
        outcome.run = player.PlayUntilDecided(game, kFrame, kMaxFrames);
        outcome.won = save.level > levelIndex;
        if (const Managers::GameManager* manager = Managers::GameManager::instance.Get(); manager && manager->Level())
        {
            outcome.theme = manager->Level()->enemyType;
        }
        if (const Managers::GameManager* manager = Managers::GameManager::instance.Get(); manager && manager->Level())
        {
            using SharedECS::Components::HealthData;
            const HealthData* base = game.world().Entities().TryGet<HealthData>(manager->Level()->Base());
            outcome.baseHealth = base != nullptr ? base->health : 0;
        }
        outcome.cards = player.cardsPicked();
        outcome.bonuses = player.bonusesTaken();
        outcome.revived = player.revived();
        return outcome;
    }
};

TEST_P(EveryLevel, IsWonByTheScriptedPlayerWithItsDefaultWeapon)
{
    const ListedLevel level = GetParam();
    const Outcome outcome = Play(level.index, CharacterWeaponType::pistol);
    std::cout << level << ": " << (outcome.won ? "won" : "lost") << " after " << outcome.run.seconds << " s, "
              << outcome.cards << " cards, " << outcome.bonuses << " bonuses, "
              << (outcome.revived ? "revived" : "no revive") << ", base at " << outcome.baseHealth << "\n";
    ASSERT_TRUE(outcome.run.decided) << "undecided after " << outcome.run.seconds << " s";
    EXPECT_EQ(outcome.theme, level.theme) << "each level has its theme's enemies";
    EXPECT_TRUE(outcome.won) << "lost after " << outcome.run.seconds << " s";
    EXPECT_GE(outcome.run.seconds, 3 * 60.0f) << "a level lasts minutes";
    EXPECT_LE(outcome.run.seconds, 7 * 60.0f);
    EXPECT_GE(outcome.cards, 1) << "the coins collected buy the hero's upgrades";
    EXPECT_GE(outcome.bonuses, 1) << "the bonus offers are taken";
}

TEST_P(EveryLevel, IsLostByAHeroWithoutAWeapon)
{
    const ListedLevel level = GetParam();
    const Outcome outcome = Play(level.index, CharacterWeaponType::none);
    ASSERT_TRUE(outcome.run.decided) << "undecided after " << outcome.run.seconds << " s";
    EXPECT_FALSE(outcome.won);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedList, EveryLevel,
    ::testing::Values(ListedLevel{0, SpawnEnemyType::zombie, "zombie"}, ListedLevel{1, SpawnEnemyType::dyno, "dyno"},
                      ListedLevel{2, SpawnEnemyType::robot, "robot"}, ListedLevel{3, SpawnEnemyType::titans, "titans"},
                      ListedLevel{4, SpawnEnemyType::bugs, "bugs"}, ListedLevel{5, SpawnEnemyType::necro, "necro"},
                      ListedLevel{6, SpawnEnemyType::exo, "exo"}),
    [](const ::testing::TestParamInfo<ListedLevel>& info) { return std::string(info.param.name); });

} // namespace
