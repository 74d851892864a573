/*
 * Drives the hero's animation controller by hand, as the game would each frame, and reads the
 * results from its Animator. Movement and aim become the blend floats x and z, which glide to
 * their targets. Attack state and the weapon types in TestHands decide which arm layers fade up or
 * down. Death sets a trigger, lowers both arms and shuts out later input. Each case builds its own
 * game and HeroRig, and checks ok() before using the rig.
 */
#include "AnimationTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Time.h"
#include "flow/PlayerAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using Engine::Animator;

// 0.03 s frames: each frame of a 0.15 s arm fade moves the weight by a fifth of the way.
constexpr float kFrame = 0.03f;
// 0.03 s of a 0.15 s fade is 0.2. This is the change per frame only for a fade over the full 0 to
// 1; one starting at 0.6 moves 0.12 per frame.
constexpr float kFadeStep = 0.2f;

const glm::vec3 kForward{0.0f, 0.0f, 1.0f};
const glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// The spawned hero with the parts the tests drive and read. The pointers are borrowed from the
// scene, so the rig must not be used after its game is gone.
struct HeroRig
{
    explicit HeroRig(AnimationGame& game) : root(AnimationGame::Spawn("hero"))
    {
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor. The pointers stay null on failure and ok() lets the test stop.
        EXPECT_NE(root, nullptr) << "the hero template did not build: "
                                 << (game->errors().empty() ? "" : game->errors()[0]);
        if (root == nullptr)
        {
            return;
        }
        animation = root->GetComponent<PlayerAnimation>();
        hands = root->GetComponent<TestHands>();
        // The controller and the hands sit on the root, but the Animator is on the Model child.
        animator = root->transform().Find("Model")->gameObject().GetComponent<Animator>();
        game->StepFrames(1); // starts everything, and gives the frame time its length
    }

    bool ok() const { return animation != nullptr && hands != nullptr && animator != nullptr; }
    float left() const { return animator->GetLayerWeight(PlayerAnimation::_leftHandLayer); }
    float right() const { return animator->GetLayerWeight(PlayerAnimation::_rightHandLayer); }

    Engine::GameObject* root = nullptr;
    PlayerAnimation* animation = nullptr;
    TestHands* hands = nullptr;
    Animator* animator = nullptr;
};

TEST(PlayerAnimationBlend, TargetsMeasureTheMovementAgainstTheAim)
{
    struct Row
    {
        const char* name;
        glm::vec3 move;
        glm::vec3 look;
        float x;
        float z;
    };
    const glm::vec3 diagonal = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
    // Targets are the movement's parts along the aim and to its right, times 3, with only the
    // upper side capped at 1. For the last row, -0.1 and -0.2 give -0.3 and -0.6; a full step back
    // gives -3, while a full step ahead gives 1 instead of 3.
    const Row rows[] = {
        {"standing still, aiming ahead", glm::vec3(0.0f), kForward, 0.0f, 0.0f},
        {"standing still, aiming aslant", glm::vec3(0.0f), diagonal, 0.0f, 0.0f},
        {"along the aim: 3 limited to 1", kForward, kForward, 0.0f, 1.0f},
        {"against the aim: no lower limit", -kForward, kForward, 0.0f, -3.0f},
        {"to the right of the aim", kRight, kForward, 1.0f, 0.0f},
        {"to the left of the aim", -kRight, kForward, -3.0f, 0.0f},
        {"aiming right, moving to its right (-Z)", -kForward, kRight, 1.0f, 0.0f},
        {"a slow push along the aim stays under the limit", glm::vec3(0.0f, 0.0f, 0.2f), kForward, 0.0f, 0.6f},
        {"slow, back and to the left", glm::vec3(-0.1f, 0.0f, -0.2f), kForward, -0.3f, -0.6f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const glm::vec2 blend = PlayerAnimation::BlendTargets(row.move, row.look);
        EXPECT_NEAR(blend.x, row.x, 1e-6f) << "x (sideways)";
        // The vec2 has no z: its y holds the forward blend.
        EXPECT_NEAR(blend.y, row.z, 1e-6f) << "z (forward)";
    }
}

TEST(PlayerAnimationBlend, TheAnimatorFloatsGlideToTheTargetsAndFreezeAtDeath)
{
    struct Row
    {
        const char* name;
        glm::vec3 move;
        float x;
        float z;
    };
    for (const Row& row : {Row{"running ahead", kForward, 0.0f, 1.0f}, Row{"backing off", -kForward, 0.0f, -3.0f},
                           Row{"strafing right", kRight, 1.0f, 0.0f}})
    {
        SCOPED_TRACE(row.name);
        AnimationGame game(kFrame);
        HeroRig hero(game);
        ASSERT_TRUE(hero.ok());

        // Damped: the first frame covers only part of the way.
        hero.animation->SetMovementData(row.move, kForward);
        const float firstX = hero.animator->GetFloat("x");
        const float firstZ = hero.animator->GetFloat("z");
        // For an axis whose target is 0 the bound is 0 too, so that float may not move at all. The
        // other axis may cover at most half of its way.
        EXPECT_LE(std::abs(firstX), 0.5f * std::abs(row.x)) << "x jumped instead of gliding";
        EXPECT_LE(std::abs(firstZ), 0.5f * std::abs(row.z)) << "z jumped instead of gliding";
        EXPECT_GT(std::abs(firstX) + std::abs(firstZ), 0.0f) << "the first frame moves nothing";
        for (int frame = 0; frame < 40; ++frame) // 1.2 s, eight damping times
        {
            game->StepFrames(1);
            hero.animation->SetMovementData(row.move, kForward);
        }
        EXPECT_NEAR(hero.animator->GetFloat("x"), row.x, 1e-3f);
        EXPECT_NEAR(hero.animator->GetFloat("z"), row.z, 1e-3f);

        // Standing still brings both back to 0 ...
        for (int frame = 0; frame < 40; ++frame)
        {
            game->StepFrames(1);
            // The aim changes to the right as well, which must not matter: without movement both
            // targets are 0 for any aim.
            hero.animation->SetMovementData(glm::vec3(0.0f), kRight);
        }
        EXPECT_NEAR(hero.animator->GetFloat("x"), 0.0f, 1e-3f);
        EXPECT_NEAR(hero.animator->GetFloat("z"), 0.0f, 1e-3f);

        // ... and a dead hero's blend no longer moves.
        hero.animation->Death();
        // 0.3 s is two damping times, long enough for a living hero's blend to leave 0 clearly.
        for (int frame = 0; frame < 10; ++frame)
        {
            game->StepFrames(1);
            hero.animation->SetMovementData(row.move, kForward);
        }
        EXPECT_NEAR(hero.animator->GetFloat("x"), 0.0f, 1e-3f);
        EXPECT_NEAR(hero.animator->GetFloat("z"), 0.0f, 1e-3f);
    }
}

TEST(PlayerAnimationArms, AttackingRaisesTheArmedHandsOnly)
{
    struct Row
    {
        const char* name;
        CharacterWeaponType left;
        CharacterWeaponType right;
    };
    const Row rows[] = {
        {"both empty", CharacterWeaponType::none, CharacterWeaponType::none},
        {"right pistol only", CharacterWeaponType::none, CharacterWeaponType::pistol},
        {"left ak only", CharacterWeaponType::ak, CharacterWeaponType::none},
        {"both armed", CharacterWeaponType::ump, CharacterWeaponType::bazooka},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AnimationGame game(kFrame);
        HeroRig hero(game);
        ASSERT_TRUE(hero.ok());
        hero.hands->SetLeftType(row.left);
        hero.hands->SetRightType(row.right);
        // A hand without a weapon has its target at 0, so its arm must stay down even during the
        // attack.
        const float leftRaised = row.left != CharacterWeaponType::none ? 1.0f : 0.0f;
        const float rightRaised = row.right != CharacterWeaponType::none ? 1.0f : 0.0f;

        // The bridge says it every frame.
        for (int frame = 0; frame < 8; ++frame)
        {
            // Eight frames are 0.24 s, more than the 0.15 s a fade takes, so the weights have
            // settled when they are read.
            hero.animation->SetAttacking(true);
            game->StepFrames(1);
        }
        EXPECT_NEAR(hero.left(), leftRaised, 1e-5f) << "left arm while attacking";
        EXPECT_NEAR(hero.right(), rightRaised, 1e-5f) << "right arm while attacking";

        for (int frame = 0; frame < 8; ++frame)
        {
            hero.animation->SetAttacking(false);
            game->StepFrames(1);
        }
        EXPECT_NEAR(hero.left(), 0.0f, 1e-5f) << "left arm after the attack";
        EXPECT_NEAR(hero.right(), 0.0f, 1e-5f) << "right arm after the attack";
    }
}

TEST(PlayerAnimationArms, AFadeRunsItsTimeFromTheWeightItFindsAndOnlyOnAChange)
{
    AnimationGame game(kFrame);
    HeroRig hero(game);
    ASSERT_TRUE(hero.ok());
    hero.hands->SetRightType(CharacterWeaponType::pistol);

    // A fifth per frame, the first at once; repeating "attacking" every frame neither restarts nor bends it.
    hero.animation->SetAttacking(true);
    // Read before any frame is stepped: SetAttacking itself makes the first step of the fade.
    EXPECT_NEAR(hero.right(), kFadeStep, 1e-5f);
    for (int frame = 1; frame <= 2; ++frame)
    {
        hero.animation->SetAttacking(true);
        game->StepFrames(1);
        EXPECT_NEAR(hero.right(), kFadeStep * static_cast<float>(frame + 1), 1e-5f) << "fade-in frame " << frame;
    }

    // Stopped at 0.6: the fade-out starts there and takes five frames; the replaced fade-in writes no more.
    hero.animation->SetAttacking(false);
    // The way from 0.6 to 0 is split into five steps of 0.12, and the first is made by the call:
    // 0.6 - 0.12 = 0.48.
    EXPECT_NEAR(hero.right(), 0.48f, 1e-5f);
    const float fadeOut[] = {0.36f, 0.24f, 0.12f, 0.0f};
    for (int frame = 0; frame < 4; ++frame)
    {
        hero.animation->SetAttacking(false);
        game->StepFrames(1);
        EXPECT_NEAR(hero.right(), fadeOut[frame], 1e-5f) << "fade-out frame " << frame + 1;
        if (frame == 0)
        {
            // The empty left hand has a fade too, from 0 to 0, which makes two. A count of four
            // would mean the fade-ins still run beside the fade-outs and compete for the same
            // weights.
            EXPECT_EQ(Engine::TaskScheduler::Main().runningCount(), 2u) << "one fade per arm layer, the old ones ended";
        }
    }
    // Frames past the end show that nothing writes the weight after the fade is done.
    game->StepFrames(3);
    EXPECT_NEAR(hero.right(), 0.0f, 1e-5f);
    EXPECT_EQ(hero.left(), 0.0f) << "the empty hand never moved";

    // A paused game holds a fade where it is.
    hero.animation->SetAttacking(true);
    // The call above has already made its first step, so the pause holds the arm at 0.2 and not at
    // 0. The four frames after it add the remaining 0.8.
    Engine::Time::SetTimeScale(0.0f);
    game->StepFrames(5);
    EXPECT_NEAR(hero.right(), kFadeStep, 1e-5f) << "paused";
    Engine::Time::SetTimeScale(1.0f);
    game->StepFrames(4);
    EXPECT_NEAR(hero.right(), 1.0f, 1e-5f) << "resumed";
    EXPECT_TRUE(game->errors().empty()) << game->errors()[0];
}

TEST(PlayerAnimationArms, ArmingAHandDuringTheAttackRaisesItThroughUpdateHands)
{
    AnimationGame game(kFrame);
    HeroRig hero(game);
    ASSERT_TRUE(hero.ok());
    hero.hands->SetRightType(CharacterWeaponType::pistol);
    hero.animation->SetAttacking(true);
    game->StepFrames(6);
    ASSERT_NEAR(hero.right(), 1.0f, 1e-5f);
    ASSERT_EQ(hero.left(), 0.0f);

    // The holder arms the left hand and drops the right one.
    hero.hands->SetLeftType(CharacterWeaponType::ak);
    hero.hands->SetRightType(CharacterWeaponType::none);
    // The setters of TestHands only store the type, so this call is what makes the controller look
    // at the hands again. No new SetAttacking is needed, as the attack is still on.
    hero.animation->UpdateHands();
    EXPECT_NEAR(hero.left(), kFadeStep, 1e-5f);
    EXPECT_NEAR(hero.right(), 1.0f - kFadeStep, 1e-5f);
    // One step was made by UpdateHands, and these four complete the five of each fade.
    game->StepFrames(4);
    EXPECT_NEAR(hero.left(), 1.0f, 1e-5f);
    EXPECT_NEAR(hero.right(), 0.0f, 1e-5f);
}

TEST(PlayerAnimationDeath, FallsOnceLowersTheArmsAndKeepsTheObject)
{
    AnimationGame game(kFrame);
    HeroRig hero(game);
    ASSERT_TRUE(hero.ok());
    hero.hands->SetLeftType(CharacterWeaponType::pistol);
    hero.hands->SetRightType(CharacterWeaponType::pistol);
    hero.animation->SetAttacking(true);
    game->StepFrames(6);
    ASSERT_NEAR(hero.left(), 1.0f, 1e-5f);

    hero.animation->Death();
    // Must be read before the next frame, in which the animator uses up the trigger.
    EXPECT_TRUE(hero.animator->GetBool("death"));
    EXPECT_NEAR(hero.left(), 1.0f - kFadeStep, 1e-5f) << "both arms start down at once";
    EXPECT_NEAR(hero.right(), 1.0f - kFadeStep, 1e-5f);
    game->StepFrames(1);
    EXPECT_FALSE(hero.animator->GetBool("death")) << "the animator took the trigger";
    // The transition lasts 0.1 s, a little over three frames, so after one frame Death is still
    // the next state and not yet the current one.
    EXPECT_EQ(hero.animator->GetNextAnimatorStateInfo(0).name, "Death");

    // Dead: a second death sets no trigger, attack changes and weapon changes raise no arm.
    hero.animation->Death();
    // Checked without stepping a frame, since the animator could take a wrongly set trigger and
    // hide it.
    EXPECT_FALSE(hero.animator->GetBool("death"));
    // Going to false first makes the following true a real change; a repeated true would start no
    // fade even on a living hero.
    hero.animation->SetAttacking(false);
    hero.animation->SetAttacking(true);
    hero.animation->UpdateHands();
    game->StepFrames(10);
    EXPECT_NEAR(hero.left(), 0.0f, 1e-5f);
    EXPECT_NEAR(hero.right(), 0.0f, 1e-5f);

    // The lose panel shows over the fallen hero: the object stays well past the enemies' removal delay.
    Engine::Ref<Engine::GameObject> root(hero.root);
    // Twice the enemies' delay, cut down to whole frames. The Ref turns false once its object is
    // destroyed, so it can be tested safely afterwards.
    game->StepFrames(static_cast<int>(2.0f * BaseAnimation::kDestroyDelaySeconds / kFrame));
    EXPECT_TRUE(root);
    EXPECT_EQ(hero.animator->GetCurrentAnimatorStateInfo(0).name, "Death");
    EXPECT_TRUE(game->errors().empty()) << game->errors()[0];
}

} // namespace
