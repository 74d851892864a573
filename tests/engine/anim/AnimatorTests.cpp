/*
 * Runs the Animator's state machine frame by frame and checks which state is current, which comes
 * next and how far each has played. Most tests share one character definition, a set of parameters
 * and a base layer, which is assigned to the component and then put into effect with Rebind. From
 * there parameters or direct calls to Play and CrossFade drive the states, and StepFrame moves
 * time on. Further tests cover damped floats, layer weights, faulty definitions and reading a
 * definition from JSON. Errors gather in a list of the fixture, which the tests count by a part of
 * the message.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/anim/Animator.h"
#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// A sixteenth of a second: exact in binary, so frame sums meet fade and clip lengths exactly.
constexpr float kFrame = 1.0f / 16.0f;

// The threshold matters to comparisons such as Greater; bool and trigger conditions leave it at 0.
AnimatorCondition When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f)
{
    return {mode, std::move(parameter), threshold};
}

// Idle <-> Run on the bool "running"; Idle -> Attack on the trigger "attack" (0.125 s fade) and back at the
// end of the attack clip; Death from any state on the trigger "death".
std::vector<AnimatorLayer> CharacterLayers()
{
    AnimatorLayer base;
    base.name = "Base";
    // One frame is 1/16 of Idle and Attack, 1/8 of Run and 1/32 of Death in normalized time, which
    // the expected values below build on. The rate of Run is also multiplied by the parameter
    // "runSpeed".
    base.states = {{.name = "Idle", .length = 1.0f},
                   {.name = "Run", .length = 0.5f, .speedParameter = "runSpeed"},
                   {.name = "Attack", .length = 1.0f, .loop = false},
                   {.name = "Death", .length = 2.0f, .loop = false}};
    // A duration of 0 is written out because leaving it out means something else: the arm layer
    // further down gives none and is still fading after its first frame.
    base.transitions = {
        {.from = "Idle", .to = "Run", .conditions = {When(AnimatorConditionMode::IsTrue, "running")}, .duration = 0},
        {.from = "Run", .to = "Idle", .conditions = {When(AnimatorConditionMode::IsFalse, "running")}, .duration = 0},
        {.from = "Idle",
         .to = "Attack",
         .conditions = {When(AnimatorConditionMode::Trigger, "attack")},
         .duration = 0.125f},
        {.from = "Attack", .to = "Idle", .hasExitTime = true, .exitTime = 1.0f, .duration = 0},
        {.from = "*", .to = "Death", .conditions = {When(AnimatorConditionMode::Trigger, "death")}, .duration = 0},
    };
    return {base};
}

std::vector<AnimatorParameter> CharacterParameters()
{
    // "runSpeed" starts at 1 because it is a factor; at 0 the Run state would stand still. No
    // state or transition of the base layer uses "x", so tests can change it freely.
    return {{.name = "running", .type = AnimatorParameterType::Bool},
            {.name = "attack", .type = AnimatorParameterType::Trigger},
            {.name = "death", .type = AnimatorParameterType::Trigger},
            {.name = "runSpeed", .type = AnimatorParameterType::Float, .defaultFloat = 1.0f},
            {.name = "x", .type = AnimatorParameterType::Float}};
}

class AnimatorTest : public SceneFixture
{
protected:
    // Rebind has to come after both assignments: the component is added with an empty definition,
    // and the new parameters and layers take effect through that call.
    Animator* MakeAnimator(std::vector<AnimatorParameter> parameters, std::vector<AnimatorLayer> layers)
    {
        GameObject* object = SceneManager::activeScene().CreateGameObject("Hero");
        auto* animator = object->AddComponent<Animator>();
        animator->parameters = std::move(parameters);
        animator->layers = std::move(layers);
        animator->Rebind();
        return animator;
    }

    Animator* MakeCharacter() { return MakeAnimator(CharacterParameters(), CharacterLayers()); }

    static void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            StepFrame(kFrame);
        }
    }

    // During a fade this still names the state being left; the target is found through
    // GetNextAnimatorStateInfo until the fade is over.
    static std::string Current(const Animator& animator, int layer = 0)
    {
        return animator.GetCurrentAnimatorStateInfo(layer).name;
    }
};

TEST_F(AnimatorTest, ATriggerFadesIntoAttackWhichReturnsToIdleAtTheEndOfItsClip)
{
    Animator* animator = MakeCharacter();
    Step();
    ASSERT_EQ(Current(*animator), "Idle");

    animator->SetTrigger("attack");
    // A trigger can be read like a bool: true while it waits, false once a transition has used it.
    EXPECT_TRUE(animator->GetBool("attack"));
    Step(); // frame 2: the transition starts and uses the trigger up
    EXPECT_FALSE(animator->GetBool("attack"));
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(Current(*animator), "Idle");
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Attack");
    // The frame that starts the transition adds no time to it. The next one adds 0.0625 s of 0.125
    // s, which is one half.
    EXPECT_FLOAT_EQ(animator->TransitionProgress(0), 0.0f);

    Step(); // frame 3: half-way through the 0.125 s fade
    EXPECT_FLOAT_EQ(animator->TransitionProgress(0), 0.5f);
    Step(); // frame 4: the fade is over; Attack has played for the two frames of the fade
    EXPECT_FALSE(animator->IsInTransition(0));
    const AnimatorStateInfo attack = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(attack.name, "Attack");
    // Attack has run since the fade began, not since it ended: two frames of 1/16 s in a clip of 1
    // s.
    EXPECT_FLOAT_EQ(attack.normalizedTime, 0.125f);
    EXPECT_FLOAT_EQ(attack.length, 1.0f);

    // 2 + 13 frames are 15/16 of the clip, or 0.9375. One more gives 16/16, the exit time of 1.0.
    Step(13); // frame 17: one frame short of the clip's end
    EXPECT_EQ(Current(*animator), "Attack");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9375f);
    Step(); // frame 18: the exit time is reached
    EXPECT_EQ(Current(*animator), "Idle");
    // The return has no fade, so Idle is current in that same frame and begins at 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ABoolSwitchesStatesAndAnUnusedTriggerWaitsForItsTransition)
{
    Animator* animator = MakeCharacter();
    animator->SetBool("running", true);
    Step();
    EXPECT_EQ(Current(*animator), "Run") << "a zero-length fade switches in the same frame";
    Step(5);
    EXPECT_EQ(Current(*animator), "Run");

    // Run has no way to Attack: the trigger stays set until Idle, where it is used.
    animator->SetTrigger("attack");
    Step(3);
    EXPECT_EQ(Current(*animator), "Run");
    EXPECT_TRUE(animator->GetBool("attack"));
    animator->SetBool("running", false);
    // This frame only has to bring Idle back; by the following one the waiting trigger has started
    // the fade to Attack and is used up.
    Step();
    EXPECT_EQ(Current(*animator), "Idle");
    Step();
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Attack");
    EXPECT_FALSE(animator->GetBool("attack"));

    // ResetTrigger takes back a trigger before it is used.
    Step(20);
    // Twenty frames are enough for the 16 frames of the attack, fade included, and the switch back
    // to Idle.
    ASSERT_EQ(Current(*animator), "Idle");
    animator->SetTrigger("attack");
    animator->ResetTrigger("attack");
    Step();
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, AnAnyStateTransitionLeavesEveryStateButNeverRestartsItsTarget)
{
    Animator* animator = MakeCharacter();
    animator->SetBool("running", true);
    Step();
    animator->SetTrigger("death");
    Step();
    ASSERT_EQ(Current(*animator), "Death");
    // Death lasts 2 s, or 32 frames, so eight frames are a quarter of it.
    Step(8);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    animator->SetTrigger("death");
    Step();
    // Nine frames of 32 are 0.28125. A restart by the second trigger would have put the time back
    // near 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.28125f) << "Death went on, not anew";
}

TEST_F(AnimatorTest, CrossFadeTakesItsSecondsAndPlayJumpsAtOnce)
{
    Animator* animator = MakeCharacter();
    animator->SetBool("running", true); // so Run, once reached, stays
    // A fade started by a call between frames already advances in the next frame, so the first
    // value is 0.25 and not 0 as with a fade that a condition starts during a frame.
    ASSERT_TRUE(animator->CrossFade("Run", 0.25f));
    for (float expected : {0.25f, 0.5f, 0.75f})
    {
        Step();
        SCOPED_TRACE(expected);
        EXPECT_EQ(Current(*animator), "Idle");
        EXPECT_FLOAT_EQ(animator->TransitionProgress(0), expected);
    }
    Step();
    EXPECT_EQ(Current(*animator), "Run");
    // Run (0.5 s) played through the whole fade: four frames are half its clip.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // Play takes the layer and the normalized start time. It skips any fade, so the new state can
    // be read without a step.
    ASSERT_TRUE(animator->Play("Death", 0, 0.5f));
    EXPECT_EQ(Current(*animator), "Death");
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // A refused Play returns false and leaves the running state alone.
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_EQ(ErrorsContaining("no state \"Fly\""), 1);
    EXPECT_EQ(Current(*animator), "Death");
}

TEST_F(AnimatorTest, ACrossFadeDuringAFadeStartsFromTheStateThatShowsMore)
{
    struct Row
    {
        const char* name;
        int framesIntoFirstFade;
        const char* fadedFrom;
    };
    // The first fade is four frames long. After one frame Run has a quarter of the weight, so the
    // new fade leaves from Idle; after three it has three quarters, so Run is the one that is
    // left.
    for (const Row& row : {Row{"early: still mostly Idle", 1, "Idle"}, Row{"late: mostly Run", 3, "Run"}})
    {
        SCOPED_TRACE(row.name);
        Animator* animator = MakeCharacter();
        animator->CrossFade("Run", 0.25f);
        Step(row.framesIntoFirstFade);
        animator->CrossFade("Death", 0.25f);
        EXPECT_EQ(Current(*animator), row.fadedFrom);
        EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Death");
        // No frame has passed since the second call, so its progress starts from 0 and inherits
        // nothing from the first fade.
        EXPECT_FLOAT_EQ(animator->TransitionProgress(0), 0.0f);
        Destroy(&animator->gameObject());
    }
}

TEST_F(AnimatorTest, StateTimeFollowsTheAnimatorSpeedAndTheStateSpeedParameter)
{
    Animator* animator = MakeCharacter();
    // With "running" false the transition back to Idle would end the Run state in the middle of
    // the measurement.
    animator->SetBool("running", true);
    animator->Play("Run");
    animator->SetFloat("runSpeed", 2.0f);
    Step(2);
    // Two frames at speed 2 are 0.25 s of clip time, half of the 0.5 s clip.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 2.0f);

    animator->speed = 0.0f;
    Step(4);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // The two factors multiply: 0.5 for the animator times 2 for the state is normal speed, so two
    // frames add 0.125 s, a quarter of the clip.
    animator->speed = 0.5f;
    Step(2);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);

    animator->SetEnabled(false);
    Step(4);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f) << "disabled, it stands still";
}

TEST_F(AnimatorTest, PhaseWrapsLoopsAndHoldsClipsThatEnd)
{
    struct Row
    {
        const char* name;
        bool loop;
        float normalizedTime;
        float phase;
    };
    // Phase is the place within one pass. A loop keeps the fraction, so 2.25 gives 0.25 and
    // exactly 1.0 gives 0, while a clip that plays once is held at 1, however long ago it ended.
    for (const Row& row : {Row{"loop, third pass", true, 2.25f, 0.25f}, Row{"loop, at a pass's end", true, 1.0f, 0.0f},
                           Row{"once, half-way", false, 0.5f, 0.5f}, Row{"once, long after", false, 3.5f, 1.0f}})
    {
        SCOPED_TRACE(row.name);
        AnimatorStateInfo info;
        info.loop = row.loop;
        info.normalizedTime = row.normalizedTime;
        EXPECT_FLOAT_EQ(info.Phase(), row.phase);
    }
}

TEST_F(AnimatorTest, ADampedFloatApproachesItsTargetLikeACriticallyDampedSpring)
{
    Animator* animator = MakeCharacter();
    const float dt = 1.0f / 60.0f;
    std::vector<float> values;
    for (int frame = 0; frame < 60; ++frame)
    {
        // The time step is passed in, so the spring moves with each call and the test needs no
        // frames.
        animator->SetFloat("x", 1.0f, 0.15f, dt);
        values.push_back(animator->GetFloat("x"));
    }
    // From rest, a spring of smooth time T has 3·e^-2 of the way left after T seconds (here 9 frames).
    EXPECT_NEAR(values[8], 1.0f - 3.0f * std::exp(-2.0f), 0.01f);
    for (size_t i = 1; i < values.size(); ++i)
    {
        // Critically damped means that the value rises at each call and does not go past the
        // target.
        ASSERT_GT(values[i], values[i - 1]) << "frame " << i;
        ASSERT_LE(values[i], 1.0f) << "frame " << i;
    }
    EXPECT_GT(values.back(), 0.999f);

    // Undamped, the value is set at once; a zero damp time does the same.
    animator->SetFloat("x", -3.0f);
    EXPECT_EQ(animator->GetFloat("x"), -3.0f);
    // The parameter is addressed by its hash here, and the damp time of 0 must not end in a
    // division by zero.
    animator->SetFloat(Animator::StringToHash("x"), 0.5f, 0.0f, dt);
    EXPECT_EQ(animator->GetFloat("x"), 0.5f);
}

TEST_F(AnimatorTest, LayerWeightsAreClampedAndEachLayerRunsItsOwnStates)
{
    std::vector<AnimatorLayer> layers = CharacterLayers();
    AnimatorLayer arm;
    arm.name = "RightArm";
    // The layer starts without weight, and the weight is 0 again when the transition is tested
    // below: states advance whether or not the layer shows.
    arm.weight = 0.0f;
    arm.mask = {"RightArm"};
    arm.states = {{.name = "ArmIdle"}, {.name = "Shoot", .length = 0.25f}};
    arm.transitions = {
        {.from = "ArmIdle", .to = "Shoot", .conditions = {When(AnimatorConditionMode::Greater, "x", 0.5f)}}};
    layers.push_back(arm);
    Animator* animator = MakeAnimator(CharacterParameters(), layers);

    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("RightArm"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f) << "the authored weight";
    animator->SetLayerWeight(1, 0.4f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.4f);
    animator->SetLayerWeight(1, 1.5f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    animator->SetLayerWeight(1, -2.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(animator->LayerMask(1), std::vector<std::string>{"RightArm"});

    animator->SetLayerWeight(5, 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(5), 0.0f);
    // The setter and the getter each log the bad index, and the getter answers 0.
    EXPECT_EQ(ErrorsContaining("of layer 5, but it has 2 layers"), 2);

    // A float above the threshold moves the arm layer; the base layer stays in Idle.
    animator->SetFloat("x", 0.6f);
    Step();
    // The transition keeps its default fade, so after one frame Shoot is still the next state, not
    // the current one.
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(1).name, "Shoot");
    EXPECT_EQ(Current(*animator, 0), "Idle");
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, MistakesInTheDefinitionAreLoggedAndTheirPartDropped)
{
    struct Row
    {
        const char* name;
        AnimatorTransition transition;
        const char* error;
    };
    // Each row is a single faulty transition together with a part of the message it must cause.
    const Row rows[] = {
        {"unknown target", {.from = "Idle", .to = "Fly", .hasExitTime = true}, "names a state the layer does not have"},
        {"unknown source",
         {.from = "Swim", .to = "Idle", .hasExitTime = true},
         "names a state the layer does not have"},
        {"missing parameter",
         {.from = "Idle", .to = "Run", .conditions = {When(AnimatorConditionMode::IsTrue, "flying")}},
         "condition on \"flying\" needs a bool parameter"},
        {"wrong kind",
         {.from = "Idle", .to = "Run", .conditions = {When(AnimatorConditionMode::Greater, "running", 0.5f)}},
         "condition on \"running\" needs a float parameter"},
        {"fires every frame", {.from = "Idle", .to = "Run"}, "has neither conditions nor an exit time"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The counts below are per row, so errors of earlier rows have to go first.
        errors.clear();
        std::vector<AnimatorLayer> layers = CharacterLayers();
        // The faulty transition replaces all the others, which leaves it as the only possible way
        // out of Idle.
        layers[0].transitions = {row.transition};
        Animator* animator = MakeAnimator(CharacterParameters(), layers);
        EXPECT_EQ(ErrorsContaining(row.error), 1);
        // The message must also name the object and the layer, so that a mistake can be found in
        // the content.
        EXPECT_EQ(ErrorsContaining("Animator on \"Hero\": layer 0: transition"), 1);
        animator->SetBool("running", true);
        // Twenty frames are 1.25 s, longer than the Idle clip, so a transition that waits for the
        // end of Idle would have had its chance too. "running" is true for the rows that lead to
        // Run.
        Step(20);
        EXPECT_EQ(Current(*animator), "Idle") << "the transition is gone";
        Destroy(&animator->gameObject());
    }
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedOnceAndIgnored)
{
    Animator* animator = MakeCharacter();
    for (int i = 0; i < 3; ++i)
    {
        animator->SetFloat("spede", 1.0f);
        animator->SetBool("x", true);
    }
    EXPECT_EQ(animator->GetFloat("spede"), 0.0f);
    // Three writes and one read used the unknown name, yet it is reported once; otherwise a
    // mistake in per-frame code would flood the log.
    EXPECT_EQ(ErrorsContaining("no parameter \"spede\""), 1);
    EXPECT_EQ(ErrorsContaining("parameter \"x\" is a float, not a bool"), 1);
    EXPECT_EQ(animator->GetFloat("x"), 0.0f);

    // Hashes work like names; triggers read as bools but are not set as bools.
    animator->SetTrigger(Animator::StringToHash("death"));
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("death")));
    // The call has the wrong kind for a trigger, so it is logged and the trigger stays set.
    // ResetTrigger is the way to take it back.
    animator->SetBool("death", false);
    EXPECT_TRUE(animator->GetBool("death"));
    EXPECT_EQ(ErrorsContaining("parameter \"death\" is a trigger, not a bool"), 1);
}

TEST_F(AnimatorTest, TheDefinitionReadsFromContent)
{
    const Json block = Json::parse(R"({
        "parameters": [{"name": "death", "type": "Trigger"}],
        "layers": [{
            "name": "Base",
            "states": [{"name": "Idle"}, {"name": "Die", "length": 2.5, "loop": false}],
            "transitions": [{"from": "*", "to": "Die", "duration": 0.1,
                             "conditions": [{"mode": "Trigger", "parameter": "death"}]}]
        }]
    })");
    GameObject* object = SceneManager::activeScene().CreateGameObject("Zombie");
    auto* animator = object->AddComponent<Animator>();
    std::vector<std::string> readErrors;
    ReadContext context("templates/zombie.json", readErrors);
    ASSERT_TRUE(ReadFields(*animator, block, context));
    // Reading fills the parameters and layers after the component was added, so Rebind is needed
    // here as well.
    animator->Rebind();

    animator->SetTrigger("death");
    Step();
    // The fade of 0.1 s is longer than a frame, so Die is still the next state after one step.
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Die");
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).length, 2.5f);

    const Json badMode = Json::parse(R"({"layers": [{"transitions": [{"from": "*", "to": "Die",
                                          "conditions": [{"mode": "Equals", "parameter": "death"}]}]}]})");
    // The unknown mode makes the read fail.
    EXPECT_FALSE(ReadFields(*animator, badMode, context));
    // Both reads share this list, so a size of 1 also shows that the first one reported nothing.
    ASSERT_EQ(readErrors.size(), 1u);
    // The error gives the full path with its indices, down to the one faulty field.
    EXPECT_NE(readErrors[0].find("layers[0].transitions[0].conditions[0].mode"), std::string::npos) << readErrors[0];
}

} // namespace
