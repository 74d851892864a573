/*
 * Plays a dropped nuke frame by frame and checks which of its effects follow game time and which
 * follow real time. DropGame instantiates the drop, the tests step the game, and the helpers read
 * back the damage switch, the joystick and the blasts. Frames are 0.1 s long, so ten of them make
 * 1 s. ShopZoneSystem::stopUpdate is static and outlives a game, so the fixture clears it on the
 * way out.
 */
#include "BonusTestSupport.h"

#include "building/NukeDrop.h"
#include "building/ShopZoneSystem.h"
#include "engine/core/Time.h"
#include "flow/Joystick.h"
#include "simulation/BonusComponents.h"
#include "simulation/IgnoreDamageSystem.h"

#include <gtest/gtest.h>

namespace
{

// A nuke dropped from 14 m over (2, 0, 3): a 2 s fall, its camera for 4 s, the switches for 5 s.
class DropGame
{
public:
    DropGame()
    {
        AddAsRegistered<SharedECS::Systems::IgnoreDamageSystem>(bonuses.combat.game.world().SimulationGroup());
        drop = Engine::Instantiate(Engine::TemplateRef("drop"));
        EXPECT_NE(drop, nullptr);
        drop->transform().SetPosition({2.0f, 14.0f, 3.0f});
        // Looked up before a frame has run: the first frame detaches the camera, and Find on the
        // drop would then miss it.
        camera = &drop->transform().Find("Camera")->gameObject();
    }

    ~DropGame() { ShopZoneSystem::stopUpdate = false; }

    bool Ignoring()
    {
        return bonuses.combat.game.world().GetExistingSystem<SharedECS::Systems::IgnoreDamageSystem>()->ignore;
    }
    bool JoystickOn() { return Joystick::instance->gameObject().activeSelf(); }
    int Blasts() { return bonuses.combat.entities().CreateQuery<const SharedECS::Components::NukeData>().Count(); }

    BonusGame bonuses;
    Engine::GameObject* drop = nullptr;
    Engine::GameObject* camera = nullptr;
};

TEST(NukeDrop, FallsOnGameTimeWhileItsSwitchesRunOutOnRealTime)
{
    DropGame nuke;
    nuke.bonuses.combat.game.StepFrames(1);
    EXPECT_TRUE(nuke.Ignoring());
    EXPECT_TRUE(ShopZoneSystem::stopUpdate);
    EXPECT_FALSE(nuke.JoystickOn());
    EXPECT_EQ(nuke.camera->transform().parent(), nullptr) << "the camera stays where it was placed";

    nuke.bonuses.combat.game.StepFrames(9);
    const float halfWay = nuke.drop->transform().position().y;
    EXPECT_GT(halfWay, 0.0f);
    EXPECT_LT(halfWay, 14.0f);

    // A pause holds the fall, not the switches.
    Engine::Time::SetTimeScale(0.0f);
    // These end at frame 39, 3.9 s in; the next two pass 4 s, and the ten after them reach frame
    // 51, past 5 s.
    nuke.bonuses.combat.game.StepFrames(29);
    EXPECT_TRUE(nuke.camera->activeSelf());
    nuke.bonuses.combat.game.StepFrames(2);
    EXPECT_FALSE(nuke.camera->activeSelf()) << "the view goes back after 4 s of real time";
    EXPECT_TRUE(nuke.Ignoring());
    nuke.bonuses.combat.game.StepFrames(10);
    EXPECT_FALSE(nuke.Ignoring()) << "5 s of real time";
    EXPECT_FALSE(ShopZoneSystem::stopUpdate);
    EXPECT_TRUE(nuke.JoystickOn());
    EXPECT_EQ(nuke.drop->transform().position().y, halfWay);
    EXPECT_EQ(nuke.Blasts(), 0);

    Engine::Time::SetTimeScale(1.0f);
    // Ten frames of the fall ran before the pause, so twelve more make 2.2 s of game time, past
    // the 2 s it takes.
    nuke.bonuses.combat.game.StepFrames(12);
    EXPECT_EQ(nuke.drop->transform().position().y, 0.0f);
    EXPECT_TRUE(nuke.drop->GetComponent<NukeDrop>()->landed());
    EXPECT_EQ(nuke.Blasts(), 1) << "the blast is placed where the nuke landed";
    EXPECT_FALSE(nuke.drop->transform().Find("Preview")->gameObject().activeSelf());
}

TEST(NukeDrop, ADropEndedEarlyClearsTheDamageAndZoneSwitchesAndLeavesTheRestToTheNewScene)
{
    DropGame nuke;
    nuke.bonuses.combat.game.StepFrames(5);
    ASSERT_TRUE(nuke.Ignoring());
    Engine::Destroy(nuke.drop);
    nuke.bonuses.combat.game.StepFrames(1);
    EXPECT_FALSE(nuke.Ignoring());
    EXPECT_FALSE(ShopZoneSystem::stopUpdate);
    EXPECT_FALSE(nuke.JoystickOn()) << "the joystick is the new scene's to set";
    EXPECT_TRUE(nuke.camera->activeSelf()) << "nor is the camera touched";

    // The restore that would have come with the drop does not come later.
    nuke.bonuses.combat.game.world().GetExistingSystem<SharedECS::Systems::IgnoreDamageSystem>()->ignore = true;
    // Six seconds outlast the 5 s of the switches, so a restore still pending would have cleared
    // the flag set by hand.
    nuke.bonuses.combat.game.StepFrames(60);
    EXPECT_TRUE(nuke.Ignoring());
}

TEST(NukeDrop, AFinishedLevelKeepsTheJoystickLocked)
{
    DropGame nuke;
    nuke.bonuses.combat.game.StepFrames(1);
    nuke.bonuses.combat.manager().OnLose(true);
    // Frame 56 is 5.6 s in, so the switches have run out and the joystick is not merely waiting
    // for its restore.
    nuke.bonuses.combat.game.StepFrames(55);
    EXPECT_FALSE(nuke.Ignoring());
    EXPECT_FALSE(ShopZoneSystem::stopUpdate);
    EXPECT_FALSE(nuke.JoystickOn());
}

} // namespace
