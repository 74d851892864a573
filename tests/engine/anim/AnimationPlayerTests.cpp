/*
 * Steps an AnimationPlayer through known frame times and checks what it reports: clip times,
 * weights, which clip plays and which event callbacks ran. The fixture class supplies a player
 * with three one-second clips and a stepping helper, and the tests then start clips with Play or
 * CrossFade, step, and read the state back. Callbacks write into locals of the test, so their
 * number and order can be compared after the steps. Refused calls are checked twice, by the return
 * value or the unchanged state and by the count of logged errors.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// Eight frames make one pass of a one-second clip, so an event at 0.5 s falls exactly on the
// fourth frame.
constexpr float kFrame = 1.0f / 8.0f; // exact in binary

class AnimationPlayerTest : public SceneFixture
{
protected:
    // Nothing plays yet when this returns; a test has to call Play or CrossFade first. Death is
    // the one clip here that does not loop.
    AnimationPlayer* MakePlayer()
    {
        GameObject* object = SceneManager::activeScene().CreateGameObject("Zombie");
        auto* player = object->AddComponent<AnimationPlayer>();
        player->AddClip("Run", 1.0f, true);
        player->AddClip("Attack", 1.0f, true);
        player->AddClip("Death", 1.0f, false);
        return player;
    }

    static void Step(int frames = 1, float seconds = kFrame)
    {
        for (int i = 0; i < frames; ++i)
        {
            StepFrame(seconds);
        }
    }
};

TEST_F(AnimationPlayerTest, AnEventFiresOnceInEveryPassOfALoopingClip)
{
    AnimationPlayer* player = MakePlayer();
    std::vector<int> firedInFrames;
    ASSERT_TRUE(player->AddEvent("Attack", 0.5f, [&] { firedInFrames.push_back(Time::frameCount()); }));
    player->Play("Attack");

    Step(22); // 2.75 s: the clip reaches 0.5 s after 0.5, 1.5 and 2.5 s of play

    // At 0.125 s a frame, 0.5, 1.5 and 2.5 s are frames 4, 12 and 20. The numbers hold only if the
    // frame count stands at zero when the clip starts.
    EXPECT_THAT(firedInFrames, ElementsAre(4, 12, 20));
    EXPECT_FLOAT_EQ(player->GetTime("Attack"), 0.75f);
}

TEST_F(AnimationPlayerTest, AFrameThatJumpsOverTheEventTimeStillFiresItOncePerPass)
{
    struct Row
    {
        const char* name;
        bool loop;
        std::vector<float> steps;
        int fired;
        float timeAfter;
    };
    // An event belongs to the step that reaches or passes its time. The stall goes from 0.25 s to
    // 10.25 s and so passes 0.5, 1.5 and so on up to 9.5, ten times in all. The clip that ends
    // fires in its first step and stays silent in the second, since its time no longer moves.
    const Row rows[] = {
        {"one frame jumps over it", true, {0.25f, 0.5f, 0.125f}, 1, 0.875f},
        {"a frame lands on it", true, {0.25f, 0.25f}, 1, 0.5f},
        {"one frame covers two passes", true, {2.25f}, 2, 0.25f},
        {"a stall of many passes", true, {0.25f, 10.0f}, 10, 0.25f},
        {"a clip that ends, stepped far past its end", false, {5.0f, 1.0f}, 1, 1.0f},
        {"short of it", true, {0.25f, 0.125f}, 0, 0.375f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject* object = SceneManager::activeScene().CreateGameObject("Zombie");
        auto* player = object->AddComponent<AnimationPlayer>();
        player->AddClip("Attack", 1.0f, row.loop);
        int fired = 0;
        player->AddEvent("Attack", 0.5f, [&] { ++fired; });
        player->Play("Attack");
        for (float step : row.steps)
        {
            Step(1, step);
        }
        EXPECT_EQ(fired, row.fired);
        EXPECT_FLOAT_EQ(player->GetTime("Attack"), row.timeAfter);
        // The callback refers to this row's counter, so the player must not live on: later rows
        // step the same scene and would make it fire again.
        Destroy(object);
    }
}

TEST_F(AnimationPlayerTest, AClipThatDoesNotLoopHoldsItsEndAndStopsPlaying)
{
    AnimationPlayer* player = MakePlayer();
    player->Play("Death");
    // Seven frames are 0.875 s, one short of the end; the eighth reaches 1.0 s and ends the clip.
    Step(7);
    EXPECT_TRUE(player->IsPlaying("Death"));
    Step();
    EXPECT_FALSE(player->IsPlaying("Death"));
    EXPECT_FALSE(player->isPlaying());
    // Ending does not clear the current clip: it keeps its name, its end time and its full weight,
    // so the pose does not snap away.
    EXPECT_EQ(player->currentClip(), "Death");
    EXPECT_FLOAT_EQ(player->GetTime("Death"), 1.0f);
    EXPECT_EQ(player->GetWeight("Death"), 1.0f) << "its last frame still shows";

    // Played again, it starts over.
    player->Play("Death");
    EXPECT_EQ(player->GetTime("Death"), 0.0f);
    EXPECT_TRUE(player->IsPlaying("Death"));
}

TEST_F(AnimationPlayerTest, CrossFadeMovesTheSharesLinearlyOverItsSeconds)
{
    AnimationPlayer* player = MakePlayer();
    player->Play("Run");
    Step(2);
    ASSERT_TRUE(player->CrossFade("Attack", 0.5f));
    // IsPlaying follows the target from the moment of the call, although Run still has the full
    // weight until the next step.
    EXPECT_TRUE(player->IsPlaying("Attack"));
    EXPECT_FALSE(player->IsPlaying("Run"));
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f})
    {
        Step();
        SCOPED_TRACE(expected);
        // The fade of 0.5 s is four frames long, so each one moves a quarter of the weight, and
        // the two weights add up to 1.
        EXPECT_FLOAT_EQ(player->GetWeight("Attack"), expected);
        EXPECT_FLOAT_EQ(player->GetWeight("Run"), 1.0f - expected);
    }
    // Attack started from 0; Run went on moving while it faded.
    EXPECT_FLOAT_EQ(player->GetTime("Attack"), 0.5f);
    // Two frames before the fade and four during it: 6 x 0.125 s.
    EXPECT_FLOAT_EQ(player->GetTime("Run"), 0.75f);
    const std::vector<ClipSample> samples = player->Samples();
    // Once its weight has reached 0, Run is left out of the samples.
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].name, "Attack");

    // The default fade is 0.3 s.
    player->CrossFade("Run");
    Step(1, 0.15f);
    // 0.15 s is half of 0.3 s. Neither is exact in binary, hence the tolerance.
    EXPECT_NEAR(player->GetWeight("Run"), 0.5f, 1e-6f);
}

TEST_F(AnimationPlayerTest, AClipFadingOutPassesItsEventsSilentlyAndFadesBackFromWhereItWas)
{
    AnimationPlayer* player = MakePlayer();
    std::vector<std::string> calls;
    player->AddEvent("Attack", 0.5f, [&] { calls.push_back("hit"); });
    player->Play("Attack");
    Step(2); // 0.25 s into the attack
    player->CrossFade("Run", 0.5f);
    Step(3); // the attack, fading out, passes 0.5 s
    EXPECT_THAT(calls, IsEmpty());
    // Two frames before the fade and three in it give 5 x 0.125 s, so the event time was passed
    // without a call.
    EXPECT_FLOAT_EQ(player->GetTime("Attack"), 0.625f);

    // Back before it has faded away: it goes on from 0.625 s, and the passed event waits for the next pass.
    player->CrossFade("Attack", 0.5f);
    EXPECT_FLOAT_EQ(player->GetTime("Attack"), 0.625f);
    // 0.625 s plus seven frames is 1.5 s, which is 0.5 s into the second pass. A clip restarted
    // from 0 would have reached only 0.875 s, so the time check above is what tells the two apart.
    Step(7); // to 1.5 s: the next pass reaches 0.5 s
    EXPECT_THAT(calls, ElementsAre("hit"));
}

TEST_F(AnimationPlayerTest, SpeedScalesEachClipAndZeroHoldsItWithoutRefiring)
{
    AnimationPlayer* player = MakePlayer();
    int hits = 0;
    player->AddEvent("Attack", 0.25f, [&] { ++hits; });
    player->SetSpeed("Attack", 2.0f);
    player->Play("Attack");
    // At double speed one frame moves the clip by 0.25 s, right onto the event.
    Step(1);
    EXPECT_FLOAT_EQ(player->GetTime("Attack"), 0.25f);
    EXPECT_EQ(hits, 1);

    player->SetSpeed("Attack", 0.0f);
    // The clip now rests exactly on the event time, where a test for "time reached" without "time
    // moved" would fire in each frame.
    Step(10);
    EXPECT_FLOAT_EQ(player->GetTime("Attack"), 0.25f);
    EXPECT_EQ(hits, 1);

    player->SetSpeed("Attack", -1.0f);
    EXPECT_EQ(player->GetSpeed("Attack"), 0.0f);
    EXPECT_EQ(ErrorsContaining("cannot play at speed"), 1);

    // Scaled time: a paused game holds the clip.
    player->SetSpeed("Attack", 1.0f);
    Time::SetTimeScale(0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(player->GetTime("Attack"), 0.25f);
}

TEST_F(AnimationPlayerTest, CallbacksMayPlayAnotherClipAndRunInOrderOfTime)
{
    AnimationPlayer* player = MakePlayer();
    std::vector<std::string> calls;
    // Added in the wrong order on purpose, so that the order of the calls must come from the event
    // times.
    player->AddEvent("Death", 0.75f, [&] { calls.push_back("late"); });
    player->AddEvent("Death", 0.25f,
                     [&]
                     {
                         calls.push_back("early");
                         player->CrossFade("Run", 0.25f);
                     });
    player->Play("Death");
    // One step covers the whole clip and both events. The early callback starts a fade to Run, yet
    // the late event of the same step is still delivered.
    Step(1, 1.0f);
    EXPECT_THAT(calls, ElementsAre("early", "late"));
    EXPECT_TRUE(player->IsPlaying("Run"));
    EXPECT_EQ(player->FirstEventTime("Death"), 0.25f);
    EXPECT_EQ(player->FirstEventTime("Run"), std::nullopt);
}

TEST_F(AnimationPlayerTest, UnknownClipsAndBadEventsAreLoggedAndRefused)
{
    AnimationPlayer* player = MakePlayer();
    EXPECT_FALSE(player->Play("Fly"));
    EXPECT_FALSE(player->CrossFade("Fly"));
    // Play and CrossFade each log the missing clip, hence two.
    EXPECT_EQ(ErrorsContaining("clip \"Fly\", which it does not have"), 2);
    // Clip Run is 1 s long, so 1.5 s lies outside it and could not be reached.
    EXPECT_FALSE(player->AddEvent("Run", 1.5f, [] {}));
    EXPECT_EQ(ErrorsContaining("event at 1.5"), 1);
    player->AddClip("Blink", 0.0f, false);
    EXPECT_FALSE(player->HasClip("Blink"));
    EXPECT_EQ(ErrorsContaining("clip \"Blink\" needs a name and a positive length"), 1);
}

TEST_F(AnimationPlayerTest, AuthoredClipsAreAddedByNameAndTheFirstPlaysOnWaking)
{
    AnimationClip run;
    run.clipName = "zombie_run";
    run.length = 0.8f;
    run.loop = true;
    AnimationClip jump;
    jump.clipName = "zombie_jump";
    jump.length = 1.2f;

    GameObject* object = SceneManager::activeScene().CreateGameObject("Zombie");
    // The object is switched off while the component is added, so that the clips are in place
    // before it wakes; the first of them starts at that moment.
    object->SetActive(false);
    auto* player = object->AddComponent<AnimationPlayer>();
    player->clips = {AssetRef<AnimationClip>(&run), AssetRef<AnimationClip>(&jump)};
    object->SetActive(true);

    EXPECT_TRUE(player->IsPlaying("zombie_run"));
    EXPECT_FLOAT_EQ(player->GetLength("zombie_jump"), 1.2f);
    // The same clip can be added again under a name of the caller's choice.
    player->AddClip(jump, "jump");
    EXPECT_TRUE(player->HasClip("jump"));
}

} // namespace
