/*
 * Checks effects that simulation data causes on scene objects: the stun and frost of a character,
 * armour parts that vanish at low health, and the animation of a larva's baby. EffectsArena builds
 * the character from JSON templates and links an entity to its EffectsController, so a stun
 * written to the entity's timer travels through the bridge system to the animation and the sparks.
 * Frost goes the other way in and is switched on the controller directly. The armour test uses a
 * plain EnemyArena with its own objects and steps one frame per health value.
 */
#include "EnemyTestSupport.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/content/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "simulation/DisableObjectsOnHP.h"
#include "simulation/DisableObjectsOnHPSystem.h"
#include "simulation/EffectsBridgeSystem.h"
#include "simulation/EffectsController.h"
#include "simulation/FreezeEffectController.h"
#include "simulation/LarvaeBabyAnimation.h"

#include "harness/RegisteredSystems.h"

#include <vector>

namespace
{

using namespace EnemyTest;
using Enemies::EffectsController;
using Enemies::FreezeEffectController;
using Enemies::Components::DisableObjectsOnHPData;
using Enemies::Components::EffectsData;
using Enemies::Components::EffectsMonoBridge;

// The expected numbers of stunned frames come from this step: 1.5 s is 15 frames.
constexpr float kFrame = 0.1f;

// A character's scene side with its effects: the animation on "Model" (run clip "Run"), the sparks of the
// stun, and the frost on the body's renderer with its steam and frost burst.
const char* const kCharacter = R"({"name": "Character", "components": [
    {"type": "EffectsController", "_animation": "#", "_electroEffect": "#Sparks",
     "freezeEffectController": "#Frost"},
    {"type": "EnemyAnimation", "_animator": "#Model", "_settings": "asset:walker", "_run": "Run",
     "_attack": "Attack", "_death": ["Death"], "_attackMomentSeconds": 0.5}],
  "children": [
    {"name": "Model", "components": [{"type": "AnimationPlayer", "clips": ["asset:run", "asset:attack", "asset:death"]}],
     "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "shape": "Box"}]}]},
    {"name": "Sparks", "components": [{"type": "ParticleSystem"}]},
    {"name": "Frost", "components": [{"type": "FreezeEffectController", "mainRenderer": "#Model/Body",
        "steamEffect": "#Frost/Steam", "frostExplosionEffect": "#Frost/Burst"}],
     "children": [{"name": "Steam", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
                  {"name": "Burst", "components": [{"type": "ParticleSystem", "playOnAwake": false,
                                                    "looping": false}]}]}]})";

// The simulation entity and the scene character are separate things joined by EffectsMonoBridge.
// Tests change the entity's data and look at the character's objects. The raw pointers stay usable
// as long as the character is not destroyed.
struct EffectsArena
{
    EffectsArena() : arena(kFrame)
    {
        // The content has to be written before the character is instantiated, because the template
        // refers to these assets by name. The walker's runAnimationSpeed of 1.5 is the normal
        // speed the tests expect back after a pause.
        arena.content.WriteAll({
            {"templates/character.json", kCharacter},
            {"assets/walker.json", R"({"type": "EnemySettingsSO", "maxVelocity": 2, "acceleration": 10,
                "_health": [10], "_aimDistance": [5], "_longAimDistance": [8], "runAnimationSpeed": 1.5})"},
            {"assets/run.json", R"({"type": "AnimationClip", "clipName": "Run", "length": 0.8, "loop": true})"},
            {"assets/attack.json", R"({"type": "AnimationClip", "clipName": "Attack", "length": 1, "loop": true})"},
            {"assets/death.json", R"({"type": "AnimationClip", "clipName": "Death", "length": 1, "loop": false})"},
        });
        AddAsRegistered<Enemies::Specials::Systems::EffectsBridgeSystem>(arena.world().SimulationGroup());
        character = Engine::Instantiate(Engine::TemplateRef("character"));
        EXPECT_NE(character, nullptr);
        controller = character->GetComponent<EffectsController>();
        player = character->transform().Find("Model")->gameObject().GetComponent<Engine::AnimationPlayer>();
        sparks = &character->transform().Find("Sparks")->gameObject();
        entity = arena.entities.Create();
        arena.entities.Add(entity, EffectsData{});
        // Without this reference the bridge system would have no controller to pass the entity's
        // stun on to.
        arena.entities.Add(entity, EffectsMonoBridge{Engine::Ref<EffectsController>(controller)});
        // One frame lets the components settle, so that tests start with the run clip at its
        // normal speed and the sparks hidden.
        arena.game.StepFrames(1);
    }

    // Returns a reference, so assigning to it starts or renews a stun. It is looked up again on
    // each call instead of being kept.
    float& Timer() { return arena.entities.Get<EffectsData>(entity).electroTimer; }
    // A pause shows as a run clip speed of exactly 0, not as a stopped player.
    bool Paused() const { return player->GetSpeed("Run") == 0.0f; }

    EnemyArena arena;
    Engine::GameObject* character = nullptr;
    EffectsController* controller = nullptr;
    Engine::AnimationPlayer* player = nullptr;
    Engine::GameObject* sparks = nullptr;
    Entity entity = Entity::Null;
};

TEST(EnemyStunEffect, AStunPausesTheAnimationAndShowsTheSparksOnceForItsLength)
{
    struct Row
    {
        const char* name;
        float stun;
        float renewAfter; // seconds into the stun at which it is set to `stun` again; < 0: never
        int stunnedFrames;
    };
    // The renewal at 1 s sets the timer back to the full 1.5 s and does not add to what is left,
    // so the sparks show for 10 + 15 = 25 frames and not 30.
    const Row rows[] = {
        {"a stun of 1.5 s", 1.5f, -1.0f, 15},
        {"renewed after 1 s", 1.5f, 1.0f, 25},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EffectsArena scene;
        ASSERT_FALSE(scene.sparks->activeSelf()) << "no sparks before the stun";
        ASSERT_FALSE(scene.Paused());
        scene.Timer() = row.stun;
        int switches = 0;
        int stunnedFrames = 0;
        bool shown = false;
        // Forty frames outlast the longer case by 15, so the sparks going out is seen as well.
        for (int frame = 0; frame < 40; ++frame)
        {
            // Adding 0.5 rounds to the nearest frame. Truncating alone could turn a quotient just
            // under 10 into frame 9.
            if (row.renewAfter >= 0.0f && frame == int(row.renewAfter / kFrame + 0.5f))
            {
                scene.Timer() = row.stun;
            }
            scene.arena.game.StepFrames(1);
            const bool nowShown = scene.sparks->activeSelf();
            // Counts changes in either direction, so sparks that flicker during a renewal would
            // raise the total above 2.
            switches += nowShown != shown ? 1 : 0;
            shown = nowShown;
            stunnedFrames += nowShown ? 1 : 0;
            // Compared in each frame, so the pause and the sparks must begin and end together.
            EXPECT_EQ(scene.Paused(), nowShown) << "frame " << frame;
        }
        EXPECT_EQ(switches, 2) << "on once and off once, a renewal switches nothing";
        // One frame either way is allowed because repeated subtraction of 0.1 may leave the timer
        // just above or just below zero.
        EXPECT_NEAR(stunnedFrames, row.stunnedFrames, 1);
        EXPECT_LE(scene.Timer(), 0.0f);
        EXPECT_FALSE(scene.controller->isElectroActive());
        EXPECT_EQ(scene.player->GetSpeed("Run"), 1.5f) << "the run speed comes back";
    }
}

TEST(EnemyFreezeEffect, TheFrostTweensInAndOutFromWhereverItStands)
{
    EffectsArena scene;
    Engine::GameObject& frost = scene.character->transform().Find("Frost")->gameObject();
    FreezeEffectController* freeze = frost.GetComponent<FreezeEffectController>();
    auto* steam = frost.transform().Find("Steam")->gameObject().GetComponent<Engine::ParticleSystem>();
    auto* burst = frost.transform().Find("Burst")->gameObject().GetComponent<Engine::ParticleSystem>();
    auto* body =
        scene.character->transform().Find("Model")->Find("Body")->gameObject().GetComponent<Engine::MeshRenderer>();
    ASSERT_FLOAT_EQ(freeze->GetFreezeAmount(), 0.0f);

    // The particles and the pause are checked before any frame is stepped, so the call must start
    // them itself. Only the amount of frost changes over time.
    scene.controller->Freeze(true);
    EXPECT_TRUE(steam->isPlaying());
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_TRUE(scene.Paused()) << "frozen, the animation holds";
    scene.arena.game.StepFrames(3);
    EXPECT_FLOAT_EQ(freeze->GetFreezeAmount(), 1.0f);
    // The value is read from the body's material as well as from the controller, since the
    // material is what the renderer draws with.
    EXPECT_FLOAT_EQ(body->material()->GetFloat(FreezeEffectController::kFreezeAmountProperty), 1.0f)
        << "the renderer's own material shows it";

    scene.controller->Freeze(false);
    scene.arena.game.StepFrames(1);
    // Taken one frame into the thaw. The checks for more than 0 and less than 1 make sure the
    // tween is caught midway, which the next step needs.
    const float halfway = freeze->GetFreezeAmount();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    EXPECT_FALSE(steam->isPlaying());
    // The steam is not just stopped but cleared, so no particles linger over a thawed body.
    EXPECT_EQ(steam->particleCount(), 0);
    EXPECT_FALSE(scene.Paused());

    // Frozen again halfway back: it turns up from the value reached, not from 0.
    freeze->Freeze();
    scene.arena.game.StepFrames(1);
    // After a single frame the amount must already be above the value it turned at.
    EXPECT_GT(freeze->GetFreezeAmount(), halfway);
    scene.arena.game.StepFrames(3);
    EXPECT_FLOAT_EQ(freeze->GetFreezeAmount(), 1.0f);
}

TEST(DisableObjectsOnHP, HidesThePartsOnceWhenHealthFallsToTheThreshold)
{
    struct Row
    {
        const char* name;
        std::vector<int> healths; // one per frame
        std::vector<bool> shown;  // the parts after each frame
    };
    // The threshold is 30 and inclusive: at 31 the parts still show, at 30 they go. The last row
    // heals back to 60 and expects the parts to stay hidden.
    const Row rows[] = {
        {"falls to the threshold exactly", {50, 31, 30}, {true, true, false}},
        {"starts below it", {10}, {false}},
        {"healed above it afterwards", {50, 20, 60, 60}, {true, false, false, false}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EnemyArena arena;
        AddAsRegistered<Enemies::Specials::Systems::DisableObjectsOnHPSystem>(arena.world().SimulationGroup());
        Engine::Scene& scene = Engine::SceneManager::activeScene();
        Engine::GameObject* armour = scene.CreateGameObject("Armour");
        Engine::GameObject* helmet = scene.CreateGameObject("Helmet");
        Engine::GameObject* debris = scene.CreateGameObject("Debris");
        auto* burst = debris->AddComponent<Engine::ParticleSystem>();
        // Silenced first, so that the first start seen in the loop is the one caused by the low
        // health.
        burst->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
        const Entity entity = arena.entities.Create();
        arena.entities.Add(entity, HealthData{row.healths[0], 100});
        // After the two parts and the burst come the threshold of 30 and the activated flag, which
        // starts false and is what the last check reads.
        arena.entities.Add(entity, DisableObjectsOnHPData{{Engine::Ref<Engine::GameObject>(armour),
                                                           Engine::Ref<Engine::GameObject>(helmet)},
                                                          Engine::Ref<Engine::ParticleSystem>(burst),
                                                          30,
                                                          false});
        int bursts = 0;
        for (size_t frame = 0; frame < row.healths.size(); ++frame)
        {
            // The health is set before the frame is stepped, so each entry in shown is the state
            // after the system has seen that value.
            arena.entities.Get<HealthData>(entity).health = row.healths[frame];
            const bool wasPlaying = burst->isPlaying();
            arena.game.StepFrames(1);
            // Counts starts, not frames of playing, so one burst lasting several frames counts
            // once.
            bursts += !wasPlaying && burst->isPlaying() ? 1 : 0;
            EXPECT_EQ(armour->activeSelf(), row.shown[frame]) << "frame " << frame;
            EXPECT_EQ(helmet->activeSelf(), row.shown[frame]) << "frame " << frame;
            // Shown again by someone else, the parts stay: the stage never fires twice.
            if (!row.shown[frame])
            {
                armour->SetActive(true);
                helmet->SetActive(true);
                arena.game.StepFrames(1);
                EXPECT_TRUE(armour->activeSelf());
                // Hidden again by hand because the system will not do it a second time, and the
                // next turn of the loop expects the parts to be hidden.
                armour->SetActive(false);
                helmet->SetActive(false);
            }
        }
        // The last entry tells whether the stage fired at all: if the parts end hidden, exactly
        // one burst is expected, otherwise none.
        EXPECT_EQ(bursts, row.shown.back() ? 0 : 1);
        EXPECT_TRUE(arena.entities.Get<DisableObjectsOnHPData>(entity).activated != row.shown.back());
    }
}

// A larva's baby only runs: its run clip plays at the settings' speed, holds during a stun, and the baby's
// object is gone as soon as it dies.
TEST(LarvaeBabyAnimation, RunsAtTheSettingsSpeedHoldsWhenPausedAndGoesAtOnceOnDeath)
{
    // The arena is used here for the walker settings and the run clip it has already written,
    // which the baby's template refers to.
    EffectsArena scene;
    scene.arena.content.Write("templates/baby.json", R"({"name": "Baby", "components": [
        {"type": "LarvaeBabyAnimation", "_settings": "asset:walker", "_animator": "#", "_run": "Run"},
        {"type": "AnimationPlayer", "clips": ["asset:run"]}]})");
    Engine::GameObject* baby = Engine::Instantiate(Engine::TemplateRef("baby"));
    ASSERT_NE(baby, nullptr);
    auto* animation = baby->GetComponent<Enemies::Specials::Larvae::LarvaeBabyAnimation>();
    auto* player = baby->GetComponent<Engine::AnimationPlayer>();
    scene.arena.game.StepFrames(1);
    EXPECT_FLOAT_EQ(player->GetSpeed("Run"), 1.5f);

    // Pausing and resuming must act within the call, so no frame is stepped between them and the
    // checks.
    animation->Pause(true);
    EXPECT_FLOAT_EQ(player->GetSpeed("Run"), 0.0f);
    animation->Pause(false);
    EXPECT_FLOAT_EQ(player->GetSpeed("Run"), 1.5f);

    // A reference that can tell when its object is gone. The raw pointer must not be used for this
    // once Death() has been called and the frame has run.
    const Engine::Ref<Engine::GameObject> object(baby);
    animation->Death();
    // One frame is all the removal is given, while the Death clip of the ordinary character is 1 s
    // long.
    scene.arena.game.StepFrames(1);
    EXPECT_FALSE(object) << "no death clip, no delay";
}

} // namespace
