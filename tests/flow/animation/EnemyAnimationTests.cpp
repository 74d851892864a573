#include "AnimationTestSupport.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Time.h"
#include "flow/EnemyAnimation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using Engine::AnimationPlayer;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::Eq;

// A sixteenth of a second: exact in binary, so frame sums meet clip times exactly.
constexpr float kFrame = 1.0f / 16.0f;

struct ZombieRig
{
    ZombieRig() : root(AnimationGame::Spawn("zombie"))
    {
        if (root == nullptr)
        {
            return;
        }
        animation = root->GetComponent<EnemyAnimation>();
        player = root->transform().Find("Model")->gameObject().GetComponent<AnimationPlayer>();
    }

    bool ok() const { return animation != nullptr && player != nullptr; }
    std::string clip() const { return std::string(player->currentClip()); }

    Engine::GameObject* root = nullptr;
    EnemyAnimation* animation = nullptr;
    AnimationPlayer* player = nullptr;
};

TEST(EnemyAnimationSpecialClip, HandsBackToTheStateRecordedBeforeItShortlyBeforeItsEnd)
{
    struct Row
    {
        const char* name;
        bool jump; // else the special shot
        bool attackingBefore;
        bool toldDuring; // what the bridge says every frame of the special clip
        int handBackFrame;
        const char* after;
    };
    // The jump clip lasts 1 s, so it hands back once 0.8 s are waited: in frame 13 (0.8125 s). The 0.75 s
    // special shot waits 0.55 s: frame 9.
    const Row rows[] = {
        {"running, told to attack during the jump", true, false, true, 13, "Run"},
        {"attacking, told to stop during the jump", true, true, false, 13, "Attack"},
        {"attacking through a special shot", false, true, true, 9, "Attack"},
        {"running, told to attack during a special shot", false, false, true, 9, "Run"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AnimationGame game(kFrame);
        ZombieRig zombie;
        ASSERT_TRUE(zombie.ok());
        game->StepFrames(1);
        ASSERT_EQ(zombie.clip(), "Run") << "the run clip plays from the start";
        if (row.attackingBefore)
        {
            zombie.animation->SetAttacking(true);
            game->StepFrames(1);
        }

        const std::string special = row.jump ? "Jump" : "Spit";
        row.jump ? zombie.animation->SetJump() : zombie.animation->SetShoot();
        EXPECT_EQ(zombie.clip(), special);
        for (int frame = 1; frame < row.handBackFrame; ++frame)
        {
            zombie.animation->SetAttacking(row.toldDuring);
            game->StepFrames(1);
            ASSERT_EQ(zombie.clip(), special) << "frame " << frame;
        }
        zombie.animation->SetAttacking(row.toldDuring);
        game->StepFrames(1);
        EXPECT_EQ(zombie.clip(), row.after) << "hand-back in frame " << row.handBackFrame;
        EXPECT_FLOAT_EQ(zombie.player->GetTime(special), static_cast<float>(row.handBackFrame) * kFrame);

        // Back from the special clip, the bridge's next word counts again.
        zombie.animation->SetAttacking(row.toldDuring);
        EXPECT_EQ(zombie.clip(), row.toldDuring ? "Attack" : "Run");
        EXPECT_TRUE(game->errors().empty()) << game->errors()[0];
    }
}

TEST(EnemyAnimationSpecialClip, ANewerSpecialClipIsNotCutShortByTheOlderOnesWait)
{
    AnimationGame game(kFrame);
    ZombieRig zombie;
    ASSERT_TRUE(zombie.ok());
    game->StepFrames(1);

    // The jump would hand back in frame 13; a special shot started in frame 8 waits for its own 9 frames.
    zombie.animation->SetJump();
    game->StepFrames(8);
    zombie.animation->SetShoot();
    for (int frame = 1; frame < 9; ++frame)
    {
        zombie.animation->SetAttacking(true);
        game->StepFrames(1);
        ASSERT_EQ(zombie.clip(), "Spit") << "frame " << frame << " of the shot";
    }
    game->StepFrames(1);
    EXPECT_EQ(zombie.clip(), "Run");
}

TEST(EnemyAnimationPause, FreezesEveryClipAndStretchesTheSpecialClipWait)
{
    AnimationGame game(kFrame);
    ZombieRig zombie;
    ASSERT_TRUE(zombie.ok());
    game->StepFrames(1);
    zombie.animation->SetJump();
    game->StepFrames(4);

    struct Speeds
    {
        float run, attack, jump, spit;
    };
    const auto expectSpeeds = [&](Speeds expected, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(zombie.player->GetSpeed("Run"), expected.run);
        EXPECT_EQ(zombie.player->GetSpeed("Attack"), expected.attack);
        EXPECT_EQ(zombie.player->GetSpeed("Jump"), expected.jump);
        EXPECT_EQ(zombie.player->GetSpeed("Spit"), expected.spit);
    };
    expectSpeeds({1.5f, 2.0f, 1.0f, 1.0f}, "authored speeds");

    // Stunned mid-jump: the clip and its wait stand still.
    zombie.animation->Pause(true);
    expectSpeeds({0.0f, 0.0f, 0.0f, 0.0f}, "paused");
    game->StepFrames(20);
    EXPECT_EQ(zombie.clip(), "Jump");
    EXPECT_FLOAT_EQ(zombie.player->GetTime("Jump"), 0.25f);

    // Released: the 13 frames of the wait are completed by the 9 still missing.
    zombie.animation->Pause(false);
    expectSpeeds({1.5f, 2.0f, 1.0f, 1.0f}, "resumed");
    game->StepFrames(8);
    EXPECT_EQ(zombie.clip(), "Jump");
    game->StepFrames(1);
    EXPECT_EQ(zombie.clip(), "Run");
}

TEST(EnemyAnimationAttackMoment, RaisesAttackOncePerPassOfThePlayingAttackClip)
{
    AnimationGame game(kFrame);
    ZombieRig zombie;
    ASSERT_TRUE(zombie.ok());
    game->StepFrames(1);

    // Reads and clears `attack` after every frame, as the bridge and the simulation do between them.
    std::vector<int> raisedInFrames;
    int frame = 0;
    const auto play = [&](int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            game->StepFrames(1);
            ++frame;
            if (zombie.animation->attack())
            {
                raisedInFrames.push_back(frame);
                zombie.animation->SetAttack(false);
            }
        }
    };

    // At speed 2 a pass takes 0.5 s (8 frames); the moment, 0.5 s of clip time, comes 4 frames into each.
    zombie.animation->SetAttacking(true);
    play(32);
    EXPECT_THAT(raisedInFrames, ElementsAre(4, 12, 20, 28));

    // A stun holds the blow; released, the clip goes on from where it stood.
    zombie.animation->Pause(true);
    play(16);
    zombie.animation->Pause(false);
    play(16);
    EXPECT_THAT(raisedInFrames, ElementsAre(4, 12, 20, 28, 52, 60));

    // Back to running: the attack clip fades out without landing blows.
    zombie.animation->SetAttacking(false);
    play(16);
    EXPECT_EQ(raisedInFrames.size(), 6u);
}

TEST(EnemyAnimationDeath, DiesOnceOnOneDeathClipAndIsRemovedAfterFourSecondsOfPlay)
{
    AnimationGame game(kFrame);
    ZombieRig zombie;
    ASSERT_TRUE(zombie.ok());
    Engine::Ref<Engine::GameObject> root(zombie.root);
    game->StepFrames(1);
    zombie.animation->SetJump();
    game->StepFrames(2);

    zombie.animation->Death();
    const std::string death = zombie.clip();
    ASSERT_THAT(death, AnyOf(Eq("Death1"), Eq("Death2"), Eq("Death3")));
    game->StepFrames(2);
    EXPECT_FLOAT_EQ(zombie.player->GetWeight(death), 0.5f) << "a 0.25 s cross-fade, half-way";

    // Dead is final: more deaths, attack changes and special clips leave the death clip playing, and the
    // jump that was running no longer hands back.
    for (int i = 0; i < 10; ++i)
    {
        zombie.animation->Death();
    }
    zombie.animation->SetAttacking(true);
    zombie.animation->SetJump();
    zombie.animation->SetShoot();
    game->StepFrames(13);
    EXPECT_EQ(zombie.clip(), death);

    // 64 frames of play make the 4 s; 15 have passed, and paused frames do not count.
    Engine::Time::SetTimeScale(0.0f);
    game->StepFrames(20);
    Engine::Time::SetTimeScale(1.0f);
    game->StepFrames(64 - 15 - 1);
    EXPECT_TRUE(root) << "removed early";
    game->StepFrames(1);
    EXPECT_FALSE(root) << "not removed after 4 s of play";
    EXPECT_TRUE(game->errors().empty()) << game->errors()[0];
}

TEST(EnemyAnimationDeath, PicksEachDeathClipWithEqualChance)
{
    AnimationGame game(kFrame);
    std::map<std::string, int> picks;
    constexpr int kEnemies = 300;
    for (int i = 0; i < kEnemies; ++i)
    {
        ZombieRig zombie;
        ASSERT_TRUE(zombie.ok());
        zombie.animation->Death();
        ++picks[zombie.clip()];
        Engine::Destroy(zombie.root);
    }
    ASSERT_EQ(picks.size(), 3u) << "every death clip is picked, and nothing else";
    for (const auto& [clip, count] : picks)
    {
        // 100 expected; the bounds are 3.7 standard deviations wide.
        EXPECT_GE(count, 70) << clip;
        EXPECT_LE(count, 130) << clip;
    }
}

TEST(EnemyAnimationContent, RefusesAZombieWithoutWhatItsClipsNeed)
{
    struct Row
    {
        const char* name;
        const char* from;
        const char* to;
        const char* field;
    };
    const Row rows[] = {
        {"no death clips", R"("_death": ["Death1", "Death2", "Death3"])", R"("_death": [])", "_death"},
        {"no attack moment", R"("_attackMomentSeconds": 0.5, )", "", "_attackMomentSeconds"},
        {"an attack moment before the clip", R"("_attackMomentSeconds": 0.5)", R"("_attackMomentSeconds": -0.5)",
         "_attackMomentSeconds"},
        {"no run clip name", R"("_run": "Run")", R"("_run": "")", "_run"},
        {"no settings", R"("asset:enemies/zombie")", "null", "_settings"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AnimationGame game(kFrame);
        std::string text = kZombieTemplate;
        const size_t at = text.find(row.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(row.from).size(), row.to);
        game.content().Write("templates/bad_zombie.json", text);

        EXPECT_EQ(AnimationGame::Spawn("bad_zombie"), nullptr);
        EXPECT_GE(game->ErrorsContaining(row.field), 1) << (game->errors().empty() ? "" : game->errors()[0]);
    }

    // A clip name the player does not have is reported when the enemy starts.
    AnimationGame game(kFrame);
    std::string text = kZombieTemplate;
    const std::string run = R"("_run": "Run")";
    text.replace(text.find(run), run.size(), R"("_run": "Walk")");
    game.content().Write("templates/walker.json", text);
    ASSERT_NE(AnimationGame::Spawn("walker"), nullptr);
    game->StepFrames(1);
    EXPECT_EQ(game->ErrorsContaining("no clip \"Walk\""), 1);
}

} // namespace
