/*
 * Plays the hero's mailbox component, MonoData, against the scene objects it is bridged to. A test
 * writes mail or scene state, steps frames so that the two bridge systems in the late group run,
 * then reads the mail, the particle effects and the shared call log of the recording doubles. Mail
 * flows both ways: damage, healing, shots, jumps and attack state go to the scene, while muzzle
 * positions and the attack moment of a clip come back. Further tests destroy the receiving
 * objects, or raise mail before the hero is ready.
 */
#include "WeaponTestSupport.h"

#include "engine/render/ParticleSystem.h"
#include "simulation/AnimationMonoSystem.h"
#include "simulation/Components.h"
#include "simulation/EnemyWeaponSystem.h"
#include "simulation/MonoBridgeSystem.h"

#include "harness/RegisteredSystems.h"
#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::Entity;
using SharedECS::Components::MonoData;
using SharedECS::Systems::AnimationMonoSystem;
using SharedECS::Systems::MonoBridgeSystem;
using Calls = std::vector<std::string>;

// Looks the component up at each use, so no test holds a reference to it across a stepped frame.
MonoData& Mail(WeaponGame& game)
{
    return game.entities().Get<MonoData>(game.hero());
}

// The muzzle effects neither loop nor play on awake, so a playing one means that a shot set it
// off. Ask right after the frame, before the effect can run out.
bool Flashing(WeaponGame& game, const std::string& model)
{
    return game.HeroPart(model + "/Muzzle").GetComponent<Engine::ParticleSystem>()->isPlaying();
}

// A ready hero (pistol on the right, left hand empty) with the bridge systems of the late group.
struct BridgedGame
{
    BridgedGame()
    {
        // The hero has to be ready before the bridges are added: the frames played here then pass
        // without them, and clearing the log at the end drops the calls made while the hero was
        // set up.
        game.Start();
        AddAsRegistered<MonoBridgeSystem>(game.game.world().LateSimulationGroup());
        AddAsRegistered<AnimationMonoSystem>(game.game.world().LateSimulationGroup());
        SceneCalls::log.clear();
    }

    WeaponGame game;
};

TEST(MonoBridge, TheDamageAndHealingOfAFrameReachTheBarOnceEach)
{
    BridgedGame bridged;
    WeaponGame& game = bridged.game;
    // The two hits add up in the mail before the bridge runs, so the bar gets a single call with
    // 30 + 20 = 50.
    SharedECS::Systems::EnemyWeaponSystem::GiveDamage(30, game.hero(), game.entities());
    SharedECS::Systems::EnemyWeaponSystem::GiveDamage(20, game.hero(), game.entities());
    Mail(game).healthRestored += 5.0f;

    game.game.StepFrames(1);
    EXPECT_EQ(SceneCalls::Named("TakeDamage"), Calls{"TakeDamage 50"});
    EXPECT_EQ(SceneCalls::Named("Heal"), Calls{"Heal 5"});
    EXPECT_EQ(Mail(game).damageGiven, 0);
    EXPECT_EQ(Mail(game).healthRestored, 0.0f);
    // Hero A's settings start it at 90 health. The damage lowers this number once and is also
    // reported to the bar, so 40 is left.
    EXPECT_EQ(game.entities().Get<SharedECS::Components::HealthData>(game.hero()).health, 90 - 50);

    game.game.StepFrames(2);
    EXPECT_EQ(SceneCalls::Named("TakeDamage").size(), 1u) << "consumed mail is not passed on again";
    EXPECT_EQ(SceneCalls::Named("Heal").size(), 1u);
}

TEST(MonoBridge, OnlyHandsThatHoldAWeaponGetTheirMuzzleEveryFrame)
{
    BridgedGame bridged;
    WeaponGame& game = bridged.game;
    // A value no muzzle has, so the check after the frame shows whether the bridge wrote to the
    // empty left hand.
    const glm::vec3 stale(9.0f, 9.0f, 9.0f);
    Mail(game).shootPointL = stale;

    game.game.StepFrames(1);
    ExpectVecNear(stale, Mail(game).shootPointL);
    ExpectVecNear(game.HeroPart("RightWeapon/Pistol/Muzzle").transform().position(), Mail(game).shootPointR);

    // The right muzzle moves: the next frame has its new place. The left hand takes up the AK.
    Engine::Transform& rightHand = game.HeroPart("RightWeapon").transform();
    rightHand.SetLocalPosition(rightHand.localPosition() + glm::vec3(0.0f, 0.5f, 0.0f));
    // The second argument picks the hand: false is the left one.
    game.holder().SetWeapon(CharacterWeaponType::ak, false);
    game.game.StepFrames(1);
    // In the hero's own space the offsets of hand, model and muzzle add up to (0.5, 1, 0.4 + 0.1 +
    // 0.3 = 0.8) on the right; after the move its height is 1.5.
    ExpectVecNear(game.HeroPart("RightWeapon/Pistol/Muzzle").transform().position(), Mail(game).shootPointR);
    ExpectVecNear(game.HeroPart("LeftWeapon/Ak/Muzzle").transform().position(), Mail(game).shootPointL);
}

TEST(MonoBridge, AShotPlaysTheShownModelOfItsHandAndBothFlagsAreAlwaysCleared)
{
    BridgedGame bridged;
    WeaponGame& game = bridged.game;
    Mail(game).shotFiredL = true; // the left hand is empty
    Mail(game).shotFiredR = true;

    game.game.StepFrames(1);
    EXPECT_FALSE(Mail(game).shotFiredL);
    EXPECT_FALSE(Mail(game).shotFiredR);
    EXPECT_TRUE(Flashing(game, "RightWeapon/Pistol"));
    EXPECT_FALSE(Flashing(game, "RightWeapon/Ak"));
    EXPECT_FALSE(Flashing(game, "LeftWeapon/Pistol")) << "an empty hand plays no shot";
    EXPECT_FALSE(Flashing(game, "LeftWeapon/Ak"));
}

TEST(MonoBridge, MailForADestroyedSceneObjectIsConsumedWithoutACall)
{
    struct Row
    {
        const char* name;
        const char* destroyed;
    };
    // Each row cuts the path from mail to scene at another place: at the receiver of the damage,
    // at the holder that knows the hands' models, or at the model that would play the shot.
    for (const Row& row : {Row{"the health bar", "Bar"}, Row{"the weapon holder", "Hands"},
                           Row{"the shown model", "RightWeapon/Pistol"}})
    {
        SCOPED_TRACE(row.name);
        // A new game for each row, since the destroyed part would be missing in the next one.
        BridgedGame bridged;
        WeaponGame& game = bridged.game;
        // One frame with the scene still whole fills in the real muzzle position, which is the
        // value to compare with later.
        game.game.StepFrames(1);
        const glm::vec3 muzzle = Mail(game).shootPointR;
        Engine::Destroy(&game.HeroPart(row.destroyed));
        SharedECS::Systems::EnemyWeaponSystem::GiveDamage(30, game.hero(), game.entities());
        Mail(game).shotFiredR = true;
        SceneCalls::log.clear();

        game.game.StepFrames(1);
        EXPECT_EQ(Mail(game).damageGiven, 0);
        EXPECT_FALSE(Mail(game).shotFiredR);
        // The damage goes to the bar alone, so losing the holder or the model must not hold it
        // back.
        const bool barGone = std::string(row.destroyed) == "Bar";
        EXPECT_EQ(SceneCalls::Named("TakeDamage"), barGone ? Calls{} : Calls{"TakeDamage 30"});
        // With the bar gone the muzzle is read again from a hand that has not moved; with the
        // holder or model gone the last known position stays.
        ExpectVecNear(muzzle, Mail(game).shootPointR);
    }
}

TEST(AnimationBridge, DrivesTheControllerFromMovementAimAndTheAttackingFlag)
{
    BridgedGame bridged;
    WeaponGame& game = bridged.game;
    game.entities().Get<SharedECS::Components::MovementData>(game.hero()).direction = glm::vec3(1.0f, 0.0f, 0.0f);
    game.entities().Get<SharedECS::Components::AimData>(game.hero()).aimDirection = glm::vec3(0.0f, 0.0f, -1.0f);

    // False comes second on the same hero, which shows that the end of an attack is passed on as
    // well as its start.
    for (bool attacking : {true, false})
    {
        SCOPED_TRACE(attacking ? "attacking" : "not attacking");
        SceneCalls::log.clear();
        Mail(game).isAttacking = attacking;
        game.game.StepFrames(1);

        const Calls expected{"SetMovementData", attacking ? "SetAttacking 1" : "SetAttacking 0"};
        // Compares the whole log, so the order counts and an extra call, such as a jump nobody
        // asked for, fails the test.
        EXPECT_EQ(SceneCalls::log, expected);
        const auto* animation = game.HeroPart("Model").GetComponent<RecordingAnimation>();
        ExpectVecNear(glm::vec3(1.0f, 0.0f, 0.0f), animation->lastMove);
        ExpectVecNear(glm::vec3(0.0f, 0.0f, -1.0f), animation->lastLook);
    }
}

TEST(AnimationBridge, AnAttackMomentBecomesOneCallThatWaitsUntilConsumed)
{
    BridgedGame bridged;
    WeaponGame& game = bridged.game;
    auto* animation = game.HeroPart("Model").GetComponent<RecordingAnimation>();
    struct Frame
    {
        const char* name;
        bool clipEvent; // the clip reaches its attack moment before the frame
        bool consume;   // an attack system acts on the call before the frame
        bool called;
        bool consumed;
        bool attack;
    };
    // State carries over from row to row, so the order matters. The clip sets the controller's
    // attack flag, the bridge turns it into animAttackCalled, and the simulation answers with
    // animAttackConsumed. That answer stays set after the call is cleared and is reset when the
    // next call is raised; otherwise the new call would look already handled.
    const Frame frames[] = {
        {"idle", false, false, false, false, false},
        {"the clip's moment raises the call", true, false, true, false, true},
        {"the call waits for the simulation", false, false, true, false, true},
        {"another moment is absorbed by the pending call", true, false, true, false, true},
        {"once consumed the bridge clears both", false, true, false, true, false},
        {"idle again; the old acknowledgement stays", false, false, false, true, false},
        {"the next moment raises a fresh call", true, false, true, false, true},
    };
    for (const Frame& frame : frames)
    {
        SCOPED_TRACE(frame.name);
        if (frame.clipEvent)
        {
            animation->Attack();
        }
        if (frame.consume)
        {
            Mail(game).animAttackConsumed = true;
        }
        game.game.StepFrames(1);
        EXPECT_EQ(Mail(game).animAttackCalled, frame.called);
        EXPECT_EQ(Mail(game).animAttackConsumed, frame.consumed);
        EXPECT_EQ(animation->attack(), frame.attack);
    }
}

TEST(AnimationBridge, JumpAndSpecialShotReachTheControllerExactlyOnce)
{
    struct Row
    {
        const char* name;
        bool MonoData::*flag;
        const char* call;
    };
    for (const Row& row :
         {Row{"jump", &MonoData::jump, "SetJump"}, Row{"special shot", &MonoData::specialShoot, "SetShoot"}})
    {
        SCOPED_TRACE(row.name);
        BridgedGame bridged;
        WeaponGame& game = bridged.game;
        // Member access binds tighter than .*, so this reads the member pointer from the row first
        // and then applies it to the mail.
        Mail(game).*row.flag = true;
        // Three frames, so a flag that survived its first frame would show up as a second call.
        game.game.StepFrames(3);
        // Filtered by name because movement and attacking calls are logged in these frames too.
        EXPECT_EQ(SceneCalls::Named(row.call), Calls{row.call});
        EXPECT_FALSE(Mail(game).*row.flag);
    }
}

TEST(AnimationBridge, ADestroyedControllerGetsNoCallsButItsOneShotMailIsCleared)
{
    BridgedGame bridged;
    WeaponGame& game = bridged.game;
    game.HeroPart("Model").GetComponent<RecordingAnimation>()->Attack();
    // Gets a call pending while the controller still exists, so the later check sees a raised flag
    // being cleared.
    game.game.StepFrames(1);
    ASSERT_TRUE(Mail(game).animAttackCalled);
    Engine::Destroy(&game.HeroPart("Model"));
    Mail(game).animAttackConsumed = true;
    Mail(game).jump = true;
    Mail(game).specialShoot = true;
    SceneCalls::log.clear();

    game.game.StepFrames(1);
    // The streamed message is evaluated only when the check fails, and then the log has an entry,
    // so front() is not called on an empty log.
    EXPECT_TRUE(SceneCalls::log.empty()) << SceneCalls::log.front();
    EXPECT_FALSE(Mail(game).animAttackCalled);
    EXPECT_FALSE(Mail(game).jump);
    EXPECT_FALSE(Mail(game).specialShoot);
}

TEST(BridgeGate, MailRaisedBeforeTheHeroIsReadyWaitsForTheFirstRun)
{
    WeaponGame game(/*levelLater=*/true);
    // Start() would wait for a ready hero and fail here, because the level controller is still
    // inactive.
    game.game.LoadScene(1);
    game.game.StepFrames(2);
    ASSERT_FALSE(Managers::HeroSpawner::Ready());
    SceneCalls::log.clear(); // the hero's conversion has initialised its bar
    AddAsRegistered<MonoBridgeSystem>(game.game.world().LateSimulationGroup());
    AddAsRegistered<AnimationMonoSystem>(game.game.world().LateSimulationGroup());
    // Writes straight to the hero's components, so mail can pile up although no bridge is running
    // yet.
    SharedECS::Systems::EnemyWeaponSystem::GiveDamage(30, game.hero(), game.entities());
    Mail(game).jump = true;

    game.game.StepFrames(3);
    // An empty log also means that the controller got no movement or attacking calls, which a
    // running bridge sends each frame.
    EXPECT_TRUE(SceneCalls::log.empty()) << SceneCalls::log.front();
    EXPECT_EQ(Mail(game).damageGiven, 30);
    EXPECT_TRUE(Mail(game).jump);

    game.ActivateLevel();
    // Also plays one frame after the hero is ready, which gives the bridges a chance to deliver
    // the waiting mail.
    game.WaitUntilReady();
    EXPECT_EQ(SceneCalls::Named("TakeDamage"), Calls{"TakeDamage 30"});
    EXPECT_EQ(SceneCalls::Named("SetJump"), Calls{"SetJump"});
}

} // namespace
