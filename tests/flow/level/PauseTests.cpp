/*
 * Opens, resumes and restarts a running level through its Pause component and checks the time
 * scale, the panel, the joystick, the pause button and the save file. Content has to be on disk
 * before a LevelGame is built on it, and a frame of zero length comes before the button's state is
 * judged. Time, the joystick and the save record are reached through statics, so a test sees the
 * same state that the level works on.
 */
#include "LevelFlowTestSupport.h"

#include "engine/core/Time.h"
#include "flow/Joystick.h"
#include "flow/Pause.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

using ::testing::ElementsAre;

// The game scene with the pause button's Start done.
class PauseGame
{
public:
    PauseGame() : level(Written(content))
    {
        level.Start();
        // A frame of zero seconds lets the button start without moving any game time forward.
        level.game.StepFrame(0.0f);
        pause = level.Find<Pause>();
        joystick = Joystick::instance.Get();
        button = level.Find<Engine::Button>();
        panel = &pause->transform().Find("Panel")->gameObject();
    }

    static const TestContent& Written(const TestContent& content)
    {
        // Runs inside the member initializer of level, because the files must be there before
        // LevelGame is constructed.
        WriteLevelContent(content);
        return content;
    }

    // Must stay declared before level: members are built in this order, and level is built from
    // content.
    TestContent content;
    LevelGame level;
    Pause* pause = nullptr;
    Joystick* joystick = nullptr;
    Engine::Button* button = nullptr;
    Engine::GameObject* panel = nullptr;
};

TEST(Pause, OpenStopsTimeAndHidesTheButtonAndResumeRestoresBothOnceThePanelHasShrunk)
{
    PauseGame game;
    ASSERT_TRUE(game.button->interactable());

    game.pause->Open();

    EXPECT_TRUE(game.pause->opened());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(game.joystick->gameObject().activeSelf());
    EXPECT_FALSE(game.button->interactable()) << "the button follows the joystick";
    EXPECT_FALSE(game.button->gameObject().activeSelf()) << "and is hidden while the panel is open";
    EXPECT_TRUE(game.panel->activeSelf());
    EXPECT_EQ(game.panel->transform().localScale(), glm::vec3(0.0f));

    game.level.game.StepFrame(0.05f);
    game.level.game.StepFrame(0.05f); // real time: the panel grows although the game is paused
    EXPECT_EQ(game.panel->transform().localScale(), glm::vec3(1.0f));

    // A second Open must not start the growth again, which would put the scale back to zero.
    game.pause->Open(); // already open
    EXPECT_EQ(game.panel->transform().localScale(), glm::vec3(1.0f));

    game.pause->Resume();

    EXPECT_TRUE(game.joystick->gameObject().activeSelf());
    EXPECT_TRUE(game.button->interactable());
    EXPECT_TRUE(game.button->gameObject().activeSelf()) << "back with the joystick";
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "not before the panel has shrunk";
    // After 0.05 s of shrinking the game still counts as paused; the next step makes it 0.1 s, and
    // then the panel goes and time runs again.
    game.level.game.StepFrame(0.05f);
    EXPECT_TRUE(game.pause->opened());
    game.level.game.StepFrame(0.05f);
    EXPECT_FALSE(game.panel->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game.pause->opened());

    game.pause->Resume(); // already closed
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST(Pause, TheButtonIsInteractableExactlyWhileTheJoystickIsActive)
{
    TestContent content;
    WriteLevelContent(content);
    LevelGame level(content);
    level.Start();
    // Switched off before the pause button's first frame, as the start screen does.
    Joystick::instance->SetActive(false);
    level.game.StepFrame(0.0f);
    Engine::Button* button = level.Find<Engine::Button>();
    EXPECT_FALSE(button->interactable());

    Joystick::instance->SetActive(true);
    EXPECT_TRUE(button->interactable());
    Joystick::instance->SetActive(false);
    EXPECT_FALSE(button->interactable());
}

TEST(Pause, RestartReloadsFromTheSaveRecordAsItStands)
{
    TestContent content;
    WriteLevelContent(content);
    LevelGame level(content);
    SaveFile& save = SaveFile::instance();
    save.wavesave = 1;
    save.analyticLevel = 2;
    save.levelAttempt = 1;
    save.gameData.currentSubWave = 3;
    ASSERT_TRUE(save.SaveToDefaultPath());
    level.Start();
    level.game.StepFrame(0.0f);
    // Read after Start, so that the comparison below covers what Open and Restart do and not what
    // starting the level does.
    const nlohmann::ordered_json before = SavedFile(level.game.dataFolder());
    const Engine::Ref<Managers::GameManager> oldManager(&level.manager());
    level.Find<Pause>()->Open();

    level.Find<Pause>()->Restart();

    EXPECT_FALSE(oldManager);
    ASSERT_NE(Managers::GameManager::instance.Get(), nullptr);
    EXPECT_EQ(SavedFile(level.game.dataFolder()), before) << "nothing is saved";
    EXPECT_EQ(save.gameData.currentSubWave, 3) << "the attempt goes on";
    EXPECT_EQ(save.levelAttempt, 1);
    const RecordedEvent start{"LevelStart", {{"Analytics", 2}}};
    const RecordedEvent suiteStart{"level_start", {{"level", 2}, {"attempt", 1}}};
    // The first pair comes from level.Start() and the second from Restart; the 2 is analyticLevel
    // and the 1 is levelAttempt, both as set above.
    EXPECT_THAT(level.analytics.events, ElementsAre(start, suiteStart, start, suiteStart))
        << "only the new level's start";
}

} // namespace
