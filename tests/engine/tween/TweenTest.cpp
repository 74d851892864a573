/*
 * Tweens and sequences are run frame by frame on a controlled clock, and the values, callbacks and
 * times they produce are checked. A test builds a tween whose setters write to local variables,
 * advances time with StepSeconds, and reads those variables between steps. The callbacks capture
 * locals by reference, so the locals have to live for as long as frames are stepped. Configuration
 * belongs before the first step, because a tween that is already playing refuses it.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

class Tweens : public SceneFixture
{
protected:
    // Frames of 0.125 s: every time below is a whole number of frames, exactly representable.
    static constexpr float kFrame = 0.125f;

    // Converts a span to whole frames, for example 0.75 / 0.125 = 6 steps. Callers pass the time
    // since their last call, not the absolute time.
    static void StepSeconds(double seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i)
        {
            StepFrame(kFrame);
        }
    }
};

TEST_F(Tweens, OutQuadIsTheDefaultAndTheEndIsExact)
{
    float value = 0.0f;
    int completions = 0;
    // No ease is set, so the default applies: 100 * (1 - (1 - t)^2), which gives 43.75 at a
    // quarter and 75 at half.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 100.0f, 1.0f).OnComplete([&] { ++completions; });

    struct Row
    {
        double atSeconds;
        float expected;
    };
    double now = 0.0;
    for (const Row& row : {Row{0.25, 43.75f}, Row{0.5, 75.0f}, Row{0.75, 93.75f}, Row{1.0, 100.0f}})
    {
        SCOPED_TRACE(row.atSeconds);
        // The rows hold absolute times, so the step is the difference from the previous row.
        StepSeconds(row.atSeconds - now);
        now = row.atSeconds;
        EXPECT_FLOAT_EQ(value, row.expected);
    }
    EXPECT_EQ(completions, 1);
    // A second beyond the end would show an overshoot or a repeated completion.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(value, 100.0f);
    EXPECT_EQ(completions, 1) << "completes once";
    // A finished tween leaves the manager and is not kept there idle.
    EXPECT_EQ(TweenManager::Main().playingCount(), 0u);
}

TEST_F(Tweens, AYoyoLoopRunsBackTheWayItCame)
{
    // Starts outside the tween's range, so a setter that never ran would be noticed.
    float value = -1.0f;
    int completions = 0;
    Tween::Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(Ease::InQuad)
        .SetLoops(3, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    struct Row
    {
        double atSeconds;
        float expected;
    };
    // InQuad: 10 * t^2 on the way out; on the way back the same curve mirrored in time.
    const Row rows[] = {{0.5, 2.5f}, {1.0, 10.0f}, {1.25, 5.625f}, {1.5, 2.5f}, {2.0, 0.0f}, {2.5, 2.5f}, {3.0, 10.0f}};
    double now = 0.0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.atSeconds);
        StepSeconds(row.atSeconds - now);
        now = row.atSeconds;
        EXPECT_NEAR(value, row.expected, 1e-5f);
        // The turning points at 1 s and 2 s do not count as completions.
        EXPECT_EQ(completions, row.atSeconds >= 3.0 ? 1 : 0);
    }
}

TEST_F(Tweens, EndlessRestartLoopsNeverComplete)
{
    float value = -1.0f;
    bool completed = false;
    Tween tween = Tween::Value(0.0f, 8.0f, 0.5f, [&](float v) { value = v; })
                      .SetEase(Ease::Linear)
                      .SetLoops(-1)
                      .OnComplete([&] { completed = true; });
    StepSeconds(10.25);
    // 10.25 s / 0.5 s is 20.5 passes, and half of a linear pass to 8 is 4.
    EXPECT_FLOAT_EQ(value, 4.0f) << "a quarter second into its 21st loop";
    EXPECT_TRUE(tween.IsActive());
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 8.0f) << "completing ends the loop in progress";
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, ASequenceCallbackFiresOnceAtItsTime)
{
    GameObject* object = SceneManager::activeScene().CreateGameObject("Panel");
    std::vector<std::string> events;
    // The timeline is: grow from 0 to 0.5 s, wait until 0.75 s, callback, shrink until 1.25 s.
    Sequence::Create()
        .Append(Tween::Scale(object->transform(), 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback(
            [&]
            {
                events.push_back("callback at " + std::to_string(Time::time()) + " scale " +
                                 std::to_string(object->transform().localScale().x));
            })
        .Append(Tween::Scale(object->transform(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { events.push_back("complete at " + std::to_string(Time::time())); });

    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.5f);
    StepSeconds(0.75); // t = 1.0
    // The second tween has to read its start value when its turn comes. Read while building, it
    // would be 1, and the scale would stand at 1 here instead of halfway from 2 to 1.
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.5f) << "the second scale starts from the first's end";
    StepSeconds(1.0);
    // The callback sees the scale at exactly 2, so the first tween has written its end value
    // before the callback runs.
    EXPECT_THAT(events, ElementsAre("callback at 0.750000 scale 2.000000", "complete at 1.250000"));
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
}

TEST_F(Tweens, ALoopingSequencePassesEachCallbackOncePerPass)
{
    struct Row
    {
        const char* name;
        LoopType type;
        std::vector<std::string> expectedEvents;
        float expectedValue;
    };
    // A callback at time 0 fires in the first frame, hence 0.125. With restart, the end of pass
    // one and the start of pass two fall into the same frame at 1.000. With yoyo, the second pass
    // runs backwards: the end callback sits on the turning point and fires once, and the start
    // callback is reached last, at 2.000, with the value back at 0.
    const Row rows[] = {
        {"restart", LoopType::Restart, {"start@0.125", "end@1.000", "start@1.000", "end@2.000", "done@2.000"}, 1.0f},
        {"yoyo", LoopType::Yoyo, {"start@0.125", "end@1.000", "start@2.000", "done@2.000"}, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Sets the clock back, so the times of the second row count from zero again.
        ResetEngine();
        std::vector<std::string> events;
        const auto note = [&events](const char* what)
        {
            char text[32];
            std::snprintf(text, sizeof text, "%s@%.3f", what, Time::time());
            events.emplace_back(text);
        };
        float value = -1.0f;
        Sequence sequence = Sequence::Create();
        sequence.AppendCallback([&] { note("start"); })
            .Append(Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear))
            .AppendCallback([&] { note("end"); });
        sequence.SetLoops(2, row.type).OnComplete([&] { note("done"); });
        // One second longer than both passes need, so that an event too many would be recorded.
        StepSeconds(3.0);
        EXPECT_EQ(events, row.expectedEvents);
        EXPECT_FLOAT_EQ(value, row.expectedValue);
    }
}

TEST_F(Tweens, CompletingASequencePlaysOutWhatIsLeft)
{
    std::vector<std::string> events;
    float first = 0.0f;
    float second = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { first = v; }))
        .AppendCallback([&] { events.push_back("middle"); })
        .Append(Tween::Value(0.0f, 2.0f, 1.0f, [&](float v) { second = v; }))
        .OnComplete([&] { events.push_back("complete"); });
    StepSeconds(0.5);
    // Called half a second into the first tween. The remaining steps run in timeline order inside
    // this call, so the callback between the tweens is not skipped and OnComplete comes last.
    sequence.Complete();
    EXPECT_THAT(events, ElementsAre("middle", "complete"));
    EXPECT_FLOAT_EQ(first, 1.0f);
    EXPECT_FLOAT_EQ(second, 2.0f);
    // Runs past the sequence's natural end at 2 s, where callbacks that were still pending would
    // fire.
    StepSeconds(2.0);
    EXPECT_THAT(events, ElementsAre("middle", "complete")) << "nothing fires twice";
}

TEST_F(Tweens, JoinAndInsertPlaceTweensOnTheTimeline)
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // Join starts together with the tween appended before it, so b runs from 0 to 0.5 s beside a.
    // Insert takes an absolute time, so c runs from 0.75 to 1.25 s and reaches past the end of a.
    Sequence::Create()
        .Append(Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .Join(Tween::Value(0.0f, 2.0f, 0.5f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .Insert(0.75f, Tween::Value(0.0f, 4.0f, 0.5f, [&](float v) { c = v; }).SetEase(Ease::Linear));
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_FLOAT_EQ(c, 0.0f) << "not reached yet, not touched";
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // A quarter second into c, which is half of its way to 4.
    EXPECT_FLOAT_EQ(c, 2.0f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(c, 4.0f);
}

TEST_F(Tweens, KillStopsWhereItIsWithoutCompleting)
{
    float value = 0.0f;
    bool completed = false;
    Tween tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { completed = true; });
    StepSeconds(0.5);
    // Kill leaves the last written value, 5 at half time, and neither jumps to the end nor calls
    // OnComplete.
    tween.Kill();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    tween.Complete();
    EXPECT_FALSE(completed) << "a killed tween cannot be completed";
}

TEST_F(Tweens, ATweenDiesWithItsTarget)
{
    GameObject* object = SceneManager::activeScene().CreateGameObject("Dot");
    const CancellationToken token = object->DestroyCancellationToken();
    bool moveCompleted = false;
    // Move ends with its transform's object without being given an owner. The tweens below write
    // through plain functions and know no object, so they need the token.
    Tween move = Tween::Move(object->transform(), {8.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { moveCompleted = true; });
    int fadeCalls = 0;
    Tween fade = Tween::To([] { return 1.0f; }, [&](float) { ++fadeCalls; }, 0.0f, 1.0f).SetOwner(token);
    // In a sequence the owned child stops while the rest plays on.
    int ownedChildCalls = 0;
    float freeChild = 0.0f;
    Tween sequence = Sequence::Create()
                         .Append(Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { ++ownedChildCalls; }).SetOwner(token))
                         .Join(Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { freeChild = v; }));
    StepSeconds(0.5);
    // The counts are compared after the destruction, so even one more setter call would fail the
    // test.
    const int fadeCallsBefore = fadeCalls;
    const int ownedCallsBefore = ownedChildCalls;
    // Makes sure that the setter ran at all; otherwise equal counts would prove nothing.
    EXPECT_GT(fadeCallsBefore, 0);

    Destroy(object);
    StepSeconds(1.0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(moveCompleted) << "dying is not completing";
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(fadeCalls, fadeCallsBefore);
    EXPECT_EQ(ownedChildCalls, ownedCallsBefore);
    // The sequence keeps its timeline after one child has ended, so the other child still reaches
    // its end value.
    EXPECT_FLOAT_EQ(freeChild, 1.0f);
    EXPECT_FALSE(sequence.IsActive()) << "the sequence itself completed";
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Tweens, UnscaledTweensAndDelayedCallsRunThroughAPause)
{
    // Game time stands still from here on, while StepFrame still advances real time.
    Time::SetTimeScale(0.0f);
    float scaled = 0.0f;
    float unscaled = 0.0f;
    std::vector<int> calls;
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; });
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Tween::DelayedCall(0.5f, [&] { calls.push_back(Time::frameCount()); }).SetUpdate(true);
    // Marks the game-time call with -1, a value that no frame count takes, so it would stand out
    // in the list.
    Tween::DelayedCall(0.5f, [&] { calls.push_back(-1); });
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // 0.5 s / 0.125 s is four frames, so the real-time call records frame 4.
    EXPECT_THAT(calls, ElementsAre(4)) << "the real-time call fires after 0.5 s, the game-time one waits";
}

TEST_F(Tweens, RotationTakesTheShortWay)
{
    GameObject* object = SceneManager::activeScene().CreateGameObject("Turret");
    // 270 degrees about +Y is 90 degrees the other way.
    Tween::Rotate(object->transform(), Math::AngleAxis(270.0f, {0.0f, 1.0f, 0.0f}), 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5);
    const glm::vec3 forward = object->transform().forward();
    // Measured from +Z towards +X, the direction of a positive turn about +Y. Halfway along the
    // short way is -45; the long way would give +135.
    const float yawDegrees = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_NEAR(yawDegrees, -45.0f, 1e-3f);
    StepSeconds(0.5);
    const glm::vec3 end = object->transform().forward();
    EXPECT_NEAR(end.x, -1.0f, 1e-5f);
    EXPECT_NEAR(end.z, 0.0f, 1e-5f);
}

TEST_F(Tweens, EasingCurvesHaveTheirShapes)
{
    struct Row
    {
        const char* name;
        Ease ease;
        float atHalf;
    };
    // An out curve is the in curve turned around: out(t) = 1 - in(1 - t), as in 0.875 = 1 - 0.125.
    // The back curves leave the range from 0 to 1 on purpose, so code using them must not assume
    // that it holds.
    const Row rows[] = {
        {"linear", Ease::Linear, 0.5f},           {"in quad", Ease::InQuad, 0.25f},
        {"out quad", Ease::OutQuad, 0.75f},       {"in-out quad", Ease::InOutQuad, 0.5f},
        {"in cubic", Ease::InCubic, 0.125f},      {"out cubic", Ease::OutCubic, 0.875f},
        {"in-out cubic", Ease::InOutCubic, 0.5f}, {"in-out sine", Ease::InOutSine, 0.5f},
        {"in back", Ease::InBack, -0.0876975f},   {"out back", Ease::OutBack, 1.0876975f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Compared exactly, since a tween's end value is only exact if the curve is exact at both
        // ends.
        EXPECT_EQ(ApplyEase(row.ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(row.ease, 1.0f), 1.0f);
        EXPECT_NEAR(ApplyEase(row.ease, 0.5f), row.atHalf, 1e-5f);
    }
    // The in-out curves all pass through 0.5 at half time, so a sample at a quarter is needed to
    // tell their shapes apart: 2 * 0.25^2 = 0.125 for the quadratic one.
    EXPECT_NEAR(ApplyEase(Ease::InQuad, 0.25f), 0.0625f, 1e-6f);
    EXPECT_NEAR(ApplyEase(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(ApplyEase(Ease::InOutSine, 0.25f), 0.5f * (1.0f - std::cos(0.25f * 3.14159265f)), 1e-5f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f) << "overshoots";
}

TEST_F(Tweens, BadConfigurationIsLoggedAndIgnored)
{
    float value = 0.0f;
    Tween tween = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    StepSeconds(0.5);
    tween.SetLoops(3);
    tween.SetEase(Ease::InCubic);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // Had the three loops been accepted, the tween would still be playing after its first second.
    EXPECT_FALSE(tween.IsActive()) << "the loops set while playing were ignored";
    EXPECT_EQ(ErrorsContaining("already playing is ignored"), 2);

    // A negative delay is logged as an error and does not throw.
    Tween::DelayedCall(-1.0f, [] {});
    EXPECT_EQ(ErrorsContaining("is not a duration"), 1);
}

} // namespace
