/*
 * Plays the shipped game scene through screen taps and checks what the HUD shows and how it is
 * laid out. The fixture sets up the harness, sends injected pointers to the engine's input and
 * offers helpers that find objects by path, tap them and wait. Layout is checked on several window
 * shapes, and the other tests follow play through pausing, a revive and a lost level. Screen size,
 * input, time scale and the manager instances are global, so a test relies on its fixture to set
 * them up before it reads them.
 */
#include "HeroTestSupport.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/ReviveOverlay.h"
#include "sdk/MediationSdk.h"
#include "sdk/TamberAds.h"
#include "simulation/Components.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// The shipped game scene with the game's systems, the advertisement suite up, and pointer input going to the
// engine's input as a finger. Frames of 1/30 s.
class ShippedScreens
{
public:
    static constexpr float kFrame = 1.0f / 30.0f;

    ShippedScreens() : game(Options())
    {
        // The engine's input is static and outlives the fixture, so it is reset here and again in
        // the destructor. Otherwise a finger or a screen size could leak from one test into the
        // next.
        Engine::Input::Reset();
        game.SendPointersToEngineInput();
        game.sdk().mediation.initialized = true;
        TamberAds::Initialize();
    }
    ~ShippedScreens() { Engine::Input::Reset(); }

    // Static because the constructor calls it to initialise `game`, before the fixture's body has
    // run.
    static GameHarnessOptions Options()
    {
        GameHarnessOptions options = HeroOptions(OUTPOST_CONTENT_DIR);
        options.registerGameSystems = true;
        options.frameSeconds = kFrame;
        return options;
    }

    // The game scene on a screen of `pixels`, the hero ready and the start screen tapped.
    void Start(glm::vec2 pixels = {540, 960})
    {
        // Set before the scene loads, so that the layout is worked out for this window from the
        // first frame.
        Engine::Input::SetScreenSize(pixels);
        game.LoadScene(1);
        game.StepFrames(3);
        Tap(pixels * 0.5f);
        // A failed ASSERT leaves only Start; the calling test runs on.
        ASSERT_EQ(Engine::Time::timeScale(), 1.0f) << "play has started";
    }

    // Press and release fall in separate frames, so the UI sees both. A tap therefore moves the
    // game on by two frames, 1/15 s.
    void Tap(glm::vec2 point)
    {
        game.InjectPointerDown(point, 1);
        game.StepFrames(1);
        game.InjectPointerUp(point, 1);
        game.StepFrames(1);
    }
    // Aims at the rectangle the object has at this moment, so a control that is still growing in
    // should be given time first.
    void TapObject(const std::string& path) { Tap(Rect(path).center()); }
    // Adding 0.5 rounds to the nearest frame. 0.5 s gives about 15 frames, and a quotient a hair
    // below 15 is not cut down to 14.
    void Wait(float seconds) { game.StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // The path starts below a root object, so the root's own name is left out. The first root that
    // has the path wins.
    Engine::GameObject& Object(const std::string& path)
    {
        for (Engine::GameObject* root : Engine::SceneManager::activeScene().rootObjects())
        {
            if (Engine::Transform* found = root->transform().Find(path))
            {
                return found->gameObject();
            }
        }
        ADD_FAILURE() << "the scene has no object \"" << path << "\"";
        // A reference has to refer to something, so the first root stands in. The test is already
        // marked as failed by then.
        return *Engine::SceneManager::activeScene().rootObjects().front();
    }
    Engine::Rect Rect(const std::string& path)
    {
        return Object(path).GetComponent<Engine::RectTransform>()->ScreenRect();
    }
    std::string Text(const std::string& path) { return Object(path).GetComponent<Engine::Text>()->text(); }

    // The reference allows tests to set the health directly. It is looked up anew on every call,
    // so there is no need to keep one across frames.
    SharedECS::Components::HealthData& HeroHealth()
    {
        return game.entities().Get<SharedECS::Components::HealthData>(Managers::HeroSpawner::instance->player());
    }

    GameHarness game;
};

// Every drawn element below `object` (hidden ones included: they show later), with its path.
void CollectGraphics(Engine::GameObject& object, const std::string& path,
                     std::vector<std::pair<std::string, Engine::Graphic*>>& out)
{
    if (Engine::Graphic* graphic = object.GetComponent<Engine::Graphic>())
    {
        out.emplace_back(path, graphic);
    }
    // Goes depth first and adds to the caller's list, so several canvases can share one. Names are
    // joined on the way down, as in "HUD/PausePanel/Resume".
    for (int i = 0; i < object.transform().childCount(); ++i)
    {
        Engine::GameObject& child = object.transform().GetChild(i)->gameObject();
        CollectGraphics(child, path + "/" + child.name(), out);
    }
}

// The portrait layout stays whole on a phone, a taller phone, a landscape and a square window: every panel,
// button and text of the screens lies inside the window, and the joystick keeps its share of the short side.
TEST(ShippedHud, NothingIsClippedAndTheJoystickKeepsItsShareOfTheShortSideOnEveryWindowShape)
{
    for (const glm::vec2 screen :
         {glm::vec2(540, 960), glm::vec2(1080, 2400), glm::vec2(960, 540), glm::vec2(800, 800)})
    {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        ShippedScreens game;
        game.Start(screen);

        std::vector<std::pair<std::string, Engine::Graphic*>> graphics;
        CollectGraphics(game.Object("HUD"), "HUD", graphics);
        CollectGraphics(game.Object("DebugCanvas"), "DebugCanvas", graphics);
        // Without this, an empty list would let the loop below pass with nothing checked.
        ASSERT_GT(graphics.size(), 50u) << "the panels are there";
        for (const auto& [path, graphic] : graphics)
        {
            const Engine::Rect rect = graphic->rectTransform()->ScreenRect();
            // Half a pixel of slack absorbs rounding in the layout.
            EXPECT_TRUE(rect.min.x >= -0.5f && rect.min.y >= -0.5f && rect.max.x <= screen.x + 0.5f &&
                        rect.max.y <= screen.y + 0.5f)
                << path << " reaches out of the window: (" << rect.min.x << ", " << rect.min.y << ") - (" << rect.max.x
                << ", " << rect.max.y << ")";
        }
        const Engine::Rect stick = game.Rect("HUD/Joystick");
        // The share is 380 / 1080, about 0.352: 380 pixels wide on 1080x2400 and 190 on 960x540,
        // where the height is the short side.
        EXPECT_NEAR(stick.width() / std::min(screen.x, screen.y), 380.0f / 1080.0f, 1e-3f);
        EXPECT_GE(stick.min.y, 0.05f * std::min(screen.x, screen.y)) << "clear of the window's lower edge";
    }
}

TEST(ShippedHud, TheSubwaveCounterAndThePauseButtonShowInPlayOnly)
{
    ShippedScreens game;
    // Does the first steps of Start by hand, because the HUD has to be looked at before the tap.
    Engine::Input::SetScreenSize({540, 960});
    game.game.LoadScene(1);
    game.game.StepFrames(3);
    EXPECT_FALSE(game.Object("HUD/Counter/Bar").activeSelf()) << "behind the start screen";
    EXPECT_FALSE(game.Object("HUD/PauseButton").activeSelf());

    game.Tap({270, 480});

    EXPECT_TRUE(game.Object("HUD/Counter/Bar").activeSelf());
    EXPECT_TRUE(game.Object("HUD/PauseButton").activeSelf());
    EXPECT_EQ(game.Text("HUD/Counter/Bar/Text"), "1/6");

    game.TapObject("HUD/PauseButton");
    EXPECT_FALSE(game.Object("HUD/PauseButton").activeSelf()) << "hidden while its panel is open";
    // The pause panel needs time to grow before Resume can be tapped at its place.
    game.Wait(0.5f);
    game.TapObject("HUD/PausePanel/Resume");
    EXPECT_TRUE(game.Object("HUD/PauseButton").activeSelf());
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

// A hero at zero health is offered a revive on screen; the player waits for the decline button and takes it,
// and the level is lost.
TEST(ShippedGame, AHeroAtZeroHealthIsOfferedAReviveAndADeclineLosesTheLevel)
{
    ShippedScreens game;
    game.Start();
    Engine::CanvasGroup* overlay = game.Object("HUD/Revive").GetComponent<Engine::CanvasGroup>();
    ASSERT_FLOAT_EQ(overlay->alpha(), 0.0f);
    ASSERT_FALSE(overlay->blocksRaycasts()) << "the hidden overlay lets taps through";

    // Sets the health directly, with no hit involved: the offer has to follow from the value
    // alone.
    game.HeroHealth().health = 0;
    game.Wait(0.5f);

    ASSERT_TRUE(UI::ReviveOverlay::instance->showing());
    EXPECT_FLOAT_EQ(overlay->alpha(), 1.0f);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(game.Object("HUD/Joystick").activeSelf());
    // A tap this early must be ignored, so a player still tapping from the fight does not decline
    // by accident.
    game.TapObject("HUD/Revive/NoThanks");
    EXPECT_TRUE(UI::ReviveOverlay::instance->showing()) << "the decline button has not grown in yet";
    game.Wait(3.5f);

    game.TapObject("HUD/Revive/NoThanks");
    game.Wait(0.5f);

    EXPECT_TRUE(Managers::GameManager::instance->finish());
    EXPECT_TRUE(game.Object("HUD/Lose").activeSelf());
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.0f);
    // Time runs again even though the level is lost; the overlay must not leave the game stopped.
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST(ShippedGame, ARevivedHeroPlaysOnAtFullHealth)
{
    ShippedScreens game;
    game.Start();
    // Below zero on purpose: a hit can take more than was left, and that must count like exactly
    // zero.
    game.HeroHealth().health = -5;
    game.Wait(0.5f);
    ASSERT_TRUE(UI::ReviveOverlay::instance->showing());

    game.TapObject("HUD/Revive/Revive");
    // The ad ends only when the test says so, and the revive depends on its outcome being
    // Completed.
    ASSERT_TRUE(game.game.sdk().mediation.FinishAd(Sdk::AdOutcome::Completed)) << "a rewarded ad was asked for";
    game.Wait(1.0f);

    EXPECT_FALSE(UI::ReviveOverlay::instance->showing());
    EXPECT_EQ(game.HeroHealth().health, game.HeroHealth().startHealth);
    EXPECT_FALSE(Managers::GameManager::instance->finish());
    EXPECT_TRUE(game.Object("HUD/Joystick").activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

} // namespace
