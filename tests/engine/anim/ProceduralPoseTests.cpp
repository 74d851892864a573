/*
 * Checks the poses that ProceduralPose gives to a model made of six named parts, by reading the
 * parts' local positions and rotations after a number of frames. An Animator or an AnimationPlayer
 * on the same object says which clip plays and how far it is, and the pose component turns that
 * into motion of arms, legs, head and body. The model is built at rest with identity rotations, so
 * a part's rotation is directly its motion. A table at the end checks how clip names are mapped to
 * motions.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralPose.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Eight frames are one pass of a one-second clip, so frame n is phase n/8.
constexpr float kFrame = 1.0f / 8.0f;

// Degrees a part is turned from its rest rotation.
float TurnFromRest(const Transform& part, glm::quat rest)
{
    // The w of a unit quaternion is the cosine of half the angle. A quaternion and its negative
    // are the same rotation, hence the absolute value, and the minimum keeps a rounding error
    // above 1 from making acos return not-a-number.
    const glm::quat delta = part.localRotation() * glm::inverse(rest);
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(delta.w))));
}

class ProceduralPoseTest : public SceneFixture
{
protected:
    // A primitive character: a root with the six named parts as children, at plausible heights.
    GameObject* MakeModel()
    {
        Scene& scene = SceneManager::activeScene();
        GameObject* root = scene.CreateGameObject("Soldier");
        const struct
        {
            const char* name;
            glm::vec3 position;
        } parts[] = {{"Body", {0.0f, 1.0f, 0.0f}},      {"Head", {0.0f, 1.6f, 0.0f}},
                     {"LeftArm", {-0.4f, 1.2f, 0.0f}},  {"RightArm", {0.4f, 1.2f, 0.0f}},
                     {"LeftLeg", {-0.15f, 0.4f, 0.0f}}, {"RightLeg", {0.15f, 0.4f, 0.0f}}};
        for (const auto& part : parts)
        {
            // The parts hang directly under the root, so their local positions are also their
            // heights above the model's origin on the ground.
            scene.CreateGameObject(part.name, &root->transform())->transform().SetLocalPosition(part.position);
        }
        return root;
    }

    Animator* AddAnimator(GameObject* model)
    {
        auto* animator = model->AddComponent<Animator>();
        // There are no transitions in this definition: tests choose states with Play and
        // CrossFade, and a state stays until they do so again.
        animator->parameters = {{.name = "speed", .type = AnimatorParameterType::Float}};
        AnimatorLayer base;
        base.states = {{.name = "Idle", .length = 2.0f},
                       {.name = "Run", .length = 1.0f},
                       {.name = "Attack", .length = 1.0f, .loop = false},
                       {.name = "Death", .length = 1.0f, .loop = false}};
        animator->layers = {base};
        animator->Rebind();
        return animator;
    }

    // The result of Find is dereferenced at once, so the name must be one that MakeModel created.
    static Transform& Part(GameObject* model, const char* name) { return *model->transform().Find(name); }

    static void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            StepFrame(kFrame);
        }
    }
};

TEST_F(ProceduralPoseTest, AttackSwingsTheRightArmForwardPeakingAtTheAttackMoment)
{
    GameObject* model = MakeModel();
    Animator* animator = AddAnimator(model);
    model->AddComponent<ProceduralPose>();
    animator->Play("Attack");

    std::vector<float> turns;
    for (int frame = 0; frame < 8; ++frame)
    {
        Step();
        turns.push_back(TurnFromRest(Part(model, "RightArm"), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    }
    // Frame 4 is phase 0.5, the default attack moment: the peak of the swing.
    EXPECT_NEAR(turns[3], 110.0f, 0.5f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_LT(turns[i], turns[i + 1]) << "rising, frame " << i + 1;
    }
    for (int i = 3; i < 7; ++i)
    {
        EXPECT_GT(turns[i], turns[i + 1]) << "falling, frame " << i + 1;
    }
    EXPECT_NEAR(turns[7], 0.0f, 0.5f) << "back at rest when the clip ends";
    // Forward: the arm's downward axis swings towards +Z, and the body lunges forward with it.
    animator->Play("Attack", 0, 0.375f);
    // From 0.375 one frame of 0.125 leads to phase 0.5, the peak again.
    Step();
    const glm::vec3 hand = Part(model, "RightArm").localRotation() * glm::vec3(0.0f, -1.0f, 0.0f);
    // A hanging arm turned 110 degrees forward has z = sin(110°), about 0.94.
    EXPECT_GT(hand.z, 0.9f);
    EXPECT_GT(Part(model, "Body").localPosition().z, 0.1f);
    EXPECT_EQ(Part(model, "LeftLeg").localPosition(), glm::vec3(-0.15f, 0.4f, 0.0f)) << "the legs stand";
}

TEST_F(ProceduralPoseTest, TheAttackPeaksAtTheClipEventOfAnAnimationPlayer)
{
    GameObject* model = MakeModel();
    auto* player = model->AddComponent<AnimationPlayer>();
    player->AddClip("zombie_attack", 2.0f, true);
    // The callback is empty because only the time of the event matters. It lies at phase 0.25,
    // away from the default of 0.5, which would put the peak at frame 8.
    player->AddEvent("zombie_attack", 0.5f, [] {});
    model->AddComponent<ProceduralPose>();
    player->Play("zombie_attack");

    float peak = 0.0f;
    int peakFrame = 0;
    // Sixteen frames are one whole pass of the 2 s clip, so the largest turn found is that of the
    // full swing.
    for (int frame = 1; frame <= 16; ++frame)
    {
        Step();
        const float turn = TurnFromRest(Part(model, "RightArm"), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The strict comparison keeps the first frame that reaches the peak.
        if (turn > peak)
        {
            peak = turn;
            peakFrame = frame;
        }
    }
    EXPECT_EQ(peakFrame, 4) << "0.5 s into the 2 s clip, where its event is";
    EXPECT_NEAR(peak, 110.0f, 0.5f);
}

TEST_F(ProceduralPoseTest, DeathTipsTheBodyOverBackwardsAndSinksIt)
{
    GameObject* model = MakeModel();
    Animator* animator = AddAnimator(model);
    model->AddComponent<ProceduralPose>();
    // One frame in the first state comes before the death, so the fall has to start from a model
    // that was already being posed.
    Step();
    animator->Play("Death");

    Step(4); // half the clip: fallen, not yet sinking
    const Transform& body = Part(model, "Body");
    glm::vec3 up = body.localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.y, 0.0f, 1e-4f) << "lying flat";
    EXPECT_LT(up.z, -0.99f) << "on its back";
    EXPECT_NEAR(body.localPosition().y, 0.0f, 1e-4f) << "its centre turned down to the ground";
    // The body stood 1 above the ground. Tipped 90 degrees back about the model's origin, (0, 1,
    // 0) becomes (0, 0, -1).
    EXPECT_NEAR(body.localPosition().z, -1.0f, 1e-4f);

    Step(8); // long past the end: the pose holds, sunk
    up = body.localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.y, 0.0f, 1e-4f);
    // The second half of the clip lowers the lying model by 0.5. The clip ends after four of these
    // eight frames, and the rest must not sink it further.
    EXPECT_NEAR(body.localPosition().y, -0.5f, 1e-4f);
    // The head started at 1.6 but ends at the same height as the body, because both turn about the
    // same point on the ground.
    EXPECT_NEAR(Part(model, "Head").localPosition().y, -0.5f, 1e-4f) << "the whole model falls, head included";
}

TEST_F(ProceduralPoseTest, TheRunSwingsArmsAgainstLegsAsFarAsTheSpeedParameterSays)
{
    struct Row
    {
        const char* name;
        float speed;
        float armSwing; // degrees at the quarter of the stride
    };
    // The full swing is 40 degrees and is scaled by the parameter: 0.5 gives 20, and 3.0 counts as
    // 1.
    for (const Row& row : {Row{"standing", 0.0f, 0.0f}, Row{"jogging", 0.5f, 20.0f}, Row{"full speed", 1.0f, 40.0f},
                           Row{"limited to full", 3.0f, 40.0f}})
    {
        SCOPED_TRACE(row.name);
        GameObject* model = MakeModel();
        Animator* animator = AddAnimator(model);
        auto* pose = model->AddComponent<ProceduralPose>();
        // The pose reads the speed from the animator parameters named in this list.
        pose->speedParameters = {"speed"};
        animator->SetFloat("speed", row.speed);
        animator->Play("Run");
        Step(2); // a quarter of the 1 s stride: the swing at its widest

        const glm::quat rest(1.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NEAR(TurnFromRest(Part(model, "LeftArm"), rest), row.armSwing, 0.01f);
        EXPECT_NEAR(TurnFromRest(Part(model, "RightLeg"), rest), row.armSwing, 0.01f);
        // The left arm and the left leg swing opposite ways.
        const glm::vec3 arm = Part(model, "LeftArm").localRotation() * glm::vec3(0.0f, -1.0f, 0.0f);
        const glm::vec3 leg = Part(model, "LeftLeg").localRotation() * glm::vec3(0.0f, -1.0f, 0.0f);
        // Opposite swings give z values of opposite sign and a negative product; the standing row
        // gives 0, so equality has to pass.
        EXPECT_LE(arm.z * leg.z, 0.0f);
        Destroy(model);
    }
}

TEST_F(ProceduralPoseTest, ACrossFadeBlendsTheTwoMotionsAndDisablingRestoresTheRest)
{
    GameObject* model = MakeModel();
    Animator* animator = AddAnimator(model);
    auto* pose = model->AddComponent<ProceduralPose>();
    // Attack starts at a quarter and Death at 0. Two frames later the 0.5 s fade is half done and
    // Death is at 0.25.
    animator->Play("Attack", 0, 0.25f);
    animator->CrossFade("Death", 0.5f);
    Step(2);
    ASSERT_FLOAT_EQ(animator->TransitionProgress(0), 0.5f);

    // A quarter into Death the model alone would lean 45° back; the attack does not tilt it; half-way through
    // the fade it leans half as far. The head has no motion of its own in either, so it shows the lean.
    const glm::vec3 up = Part(model, "Head").localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // The angle is measured from upright towards -Z, so leaning back counts as positive: half of
    // 45 degrees is 22.5.
    EXPECT_NEAR(glm::degrees(std::atan2(-up.z, up.y)), 22.5f, 0.01f);

    // No step follows, so disabling itself has to put the parts back, and exactly, as the
    // comparisons allow no tolerance.
    pose->SetEnabled(false);
    EXPECT_EQ(Part(model, "Body").localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Part(model, "Head").localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Part(model, "RightArm").localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(PoseMotionTable, NamesPickTheirMotionByKeywordIgnoringCase)
{
    struct Row
    {
        const char* name;
        PoseMotion motion;
    };
    // A keyword may stand anywhere in the name. When two match, death wins over run, as
    // "death_run" shows; a name without a keyword, the empty one included, falls back to Idle.
    for (const Row& row :
         {Row{"Run", PoseMotion::Run}, Row{"zombie_run", PoseMotion::Run}, Row{"Walk", PoseMotion::Run},
          Row{"Attack", PoseMotion::Attack}, Row{"build", PoseMotion::Attack}, Row{"Death2", PoseMotion::Die},
          Row{"die", PoseMotion::Die}, Row{"death_run", PoseMotion::Die}, Row{"Jump", PoseMotion::Jump},
          Row{"SHOOT", PoseMotion::Shoot}, Row{"Idle", PoseMotion::Idle}, Row{"Dance", PoseMotion::Idle},
          Row{"", PoseMotion::Idle}})
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PoseMotionFor(row.name), row.motion);
    }
}

} // namespace
