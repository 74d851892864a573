#include "FreshGameTest.h"

#include "app/Application.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

namespace
{

// The first level played whole, as the outpost command runs it, by the scripted player.
class FirstLevel : public FreshGameTest
{
protected:
    // Frames of 1/30 s; a level lasts a few minutes, so ten minutes of play is plenty.
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr int kMaxFrames = 30 * 60 * 10;

    struct Outcome
    {
        ScriptedPlayer::Run run;
        bool won = false;
    };

    // Plays until the level is decided. `rightHand` is the weapon the hero starts with.
    static Outcome Play(CharacterWeaponType rightHand)
    {
        ApplicationOptions options;
        options.firstScene = 1;
        options.randomSeed = 20261226; // one fixed game, so the run repeats exactly
        Application app(options);
        SaveFile& save = SaveFile::instance();
        const int level = save.level;
        EXPECT_EQ(app.Start(), "");
        save.gameData.rightHand = rightHand;
        ScriptedPlayer player;
        Outcome outcome;
        outcome.run = player.PlayUntilDecided(app, kFrame, kMaxFrames);
        outcome.won = save.level > level;
        return outcome;
    }
};

TEST_F(FirstLevel, AHeroThatFightsWithItsDefaultWeaponWinsIt)
{
    const Outcome outcome = Play(CharacterWeaponType::pistol);
    ASSERT_TRUE(outcome.run.decided) << "undecided after " << outcome.run.seconds << " s";
    EXPECT_TRUE(outcome.won) << "lost after " << outcome.run.seconds << " s";
    EXPECT_GT(outcome.run.seconds, 60.0f) << "a level lasts minutes";
}

TEST_F(FirstLevel, AHeroWithoutAWeaponLosesIt)
{
    const Outcome outcome = Play(CharacterWeaponType::none);
    ASSERT_TRUE(outcome.run.decided) << "undecided after " << outcome.run.seconds << " s";
    EXPECT_FALSE(outcome.won);
}

} // namespace
