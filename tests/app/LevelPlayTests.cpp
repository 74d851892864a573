#include "FreshGameTest.h"

#include "app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/StartScreen.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// The first level played whole, as the outpost command runs it, by the scripted player.
class FirstLevel : public FreshGameTest
{
protected:
    // Frames of 1/30 s; a level lasts a few minutes, so ten minutes of play is plenty.
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr int kMaxFrames = 30 * 60 * 10;

    struct Outcome
    {
        ScriptedPlayer::Run run;
        bool won = false;
    };

    // Plays until the level is decided. `rightHand` is the weapon the hero starts with. The game is kept in
    // `app` when one is given, for what follows the decision.
    static Outcome Play(CharacterWeaponType rightHand, std::unique_ptr<Application>* app = nullptr)
    {
        ApplicationOptions options;
        options.firstScene = 1;
        options.randomSeed = 20261226; // one fixed game, so the run repeats exactly
        auto game = std::make_unique<Application>(options);
        SaveFile& save = SaveFile::instance();
        const int level = save.level;
        EXPECT_EQ(game->Start(), "");
        save.gameData.rightHand = rightHand;
        ScriptedPlayer player;
        Outcome outcome;
        outcome.run = player.PlayUntilDecided(*game, kFrame, kMaxFrames);
        outcome.won = save.level > level;
        if (app != nullptr)
        {
            *app = std::move(game);
        }
        return outcome;
    }

    // An object of the game scene by its path below the scene document's root ("HUD/Lose").
    static Engine::GameObject* Object(const std::string& path)
    {
        for (Engine::GameObject* root : Engine::SceneManager::activeScene().rootObjects())
        {
            if (Engine::Transform* found = root->transform().Find(path))
            {
                return &found->gameObject();
            }
        }
        ADD_FAILURE() << "the game scene has no object \"" << path << "\"";
        return nullptr;
    }

    // A finger's tap on the middle of a button of the screens: down, a frame, up, a frame.
    static void Tap(Application& app, const std::string& path)
    {
        Engine::GameObject* button = Object(path);
        ASSERT_NE(button, nullptr);
        const glm::vec2 middle = button->GetComponent<Engine::RectTransform>()->ScreenRect().center();
        Engine::Input::InjectPointerDown(1, middle);
        app.Step(kFrame);
        Engine::Input::InjectPointerUp(1, middle);
        app.Step(kFrame);
    }

    static void Wait(Application& app, float seconds)
    {
        for (float waited = 0.0f; waited < seconds; waited += kFrame)
        {
            app.Step(kFrame);
        }
    }

    // The game scene came back behind its start screen, on a level not yet decided.
    static void ExpectANewAttemptBehindTheStartScreen(const Engine::Ref<Managers::GameManager>& before)
    {
        EXPECT_FALSE(before) << "the game scene was loaded again";
        const Managers::GameManager* manager = Managers::GameManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        EXPECT_FALSE(manager->finish());
        ASSERT_NE(Engine::SceneManager::FindObjectOfType<StartScreen>(), nullptr);
        EXPECT_EQ(Object("HUD/StartScreen/ZoneText")->GetComponent<Engine::Text>()->text(),
                  "ZONE " + std::to_string(SaveFile::instance().analyticLevel));
    }
};

TEST_F(FirstLevel, AHeroThatFightsWithItsDefaultWeaponWinsIt)
{
    const Outcome outcome = Play(CharacterWeaponType::pistol);
    ASSERT_TRUE(outcome.run.decided) << "undecided after " << outcome.run.seconds << " s";
    EXPECT_TRUE(outcome.won) << "lost after " << outcome.run.seconds << " s";
    EXPECT_GT(outcome.run.seconds, 60.0f) << "a level lasts minutes";
}

TEST_F(FirstLevel, AHeroWithoutAWeaponLosesIt)
{
    const Outcome outcome = Play(CharacterWeaponType::none);
    ASSERT_TRUE(outcome.run.decided) << "undecided after " << outcome.run.seconds << " s";
    EXPECT_FALSE(outcome.won);
}

TEST_F(FirstLevel, ALostLevelShowsTheLosePanelAndRestartPlaysItAgain)
{
    std::unique_ptr<Application> app;
    const Outcome outcome = Play(CharacterWeaponType::none, &app);
    ASSERT_TRUE(outcome.run.decided && !outcome.won);
    ASSERT_NE(Object("HUD/Lose"), nullptr);
    EXPECT_TRUE(Object("HUD/Lose")->activeSelf()) << "the lose panel is up at once";
    const Engine::Ref<Managers::GameManager> before(Managers::GameManager::instance.Get());

    Tap(*app, "HUD/Lose/Restart");

    ExpectANewAttemptBehindTheStartScreen(before);
    EXPECT_EQ(SaveFile::instance().analyticLevel, 1) << "the same zone";
    EXPECT_EQ(SaveFile::instance().levelAttempt, 1) << "the loss counted the attempt (a fresh save starts at 0)";
}

TEST_F(FirstLevel, AWonLevelShowsTheWinPanelAfterItsDelayAndNextLoadsTheNextLevel)
{
    std::unique_ptr<Application> app;
    const Outcome outcome = Play(CharacterWeaponType::pistol, &app);
    ASSERT_TRUE(outcome.run.decided && outcome.won);
    ASSERT_NE(Object("HUD/Win"), nullptr);
    EXPECT_FALSE(Object("HUD/Win")->activeSelf()) << "the last kill is seen first";
    Wait(*app, 3.2f);
    EXPECT_TRUE(Object("HUD/Win")->activeSelf());
    EXPECT_EQ(Object("HUD/Win/Main/Cleared")->GetComponent<Engine::Text>()->text(), "ZONE 1 CLEARED");
    const Engine::Ref<Managers::GameManager> before(Managers::GameManager::instance.Get());

    Tap(*app, "HUD/Win/Banner/NoThanks");
    Wait(*app, 0.3f);
    Tap(*app, "HUD/Win/Main/Next");

    ExpectANewAttemptBehindTheStartScreen(before);
    EXPECT_EQ(SaveFile::instance().analyticLevel, 2) << "the next zone";
    EXPECT_EQ(SaveFile::instance().level, 1) << "the second level of the list";
}

} // namespace
