#include "HeroTestSupport.h"

#include "building/BonusManager.h"
#include "engine/ui/Text.h"
#include "flow/Joystick.h"
#include "flow/StartScreen.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

namespace
{

// A missing text component gives a marker string instead of a null dereference, so the comparison
// in the test fails and prints what was found.
std::string TextOf(HeroGame& game, const std::string& path)
{
    const Engine::Text* text = game.Object(path).GetComponent<Engine::Text>();
    return text != nullptr ? text->text() : "<no text>";
}

// What the start tap switches, as one line per object, so a failure shows the whole state.
struct PlayState
{
    bool startScreen;
    bool joystick;
    bool bonuses;
    bool hud;     // UIManager's in-game objects
    bool screens; // UIManager's full-screen objects
    float timeScale;

    // Compares the time scale exactly too, which works because the expected values are plain 0 and
    // 1.
    bool operator==(const PlayState&) const = default;
};

// The test framework prints both sides of a failed comparison through this operator.
std::ostream& operator<<(std::ostream& out, const PlayState& s)
{
    return out << "{startScreen " << s.startScreen << ", joystick " << s.joystick << ", bonuses " << s.bonuses
               << ", hud " << s.hud << ", screens " << s.screens << ", timeScale " << s.timeScale << "}";
}

// The values are matched to the fields by position. Five of them are bools, so a swapped pair
// would still compile.
PlayState StateOf(HeroGame& game)
{
    return {game.Object("HUD/StartScreen").activeSelf(), game.Object("HUD/Joystick").activeSelf(),
            game.Object("Bonuses").activeSelf(),         game.Object("UI/Hud").activeSelf(),
            game.Object("UI/Screens").activeSelf(),      Engine::Time::timeScale()};
}

// The bonus manager hides itself as it wakes: no bonus shows until the start tap.
constexpr PlayState kBehindStartScreen{true, false, false, false, true, 0.0f};
constexpr PlayState kPlaying{false, true, true, true, false, 1.0f};

TEST(StartScreen, ShowsTheZoneAndThePromptForAFreshOrAResumedAttempt)
{
    struct Row
    {
        const char* name;
        int zone;
        int savedSubwave; // 1-based over the level; past the first one the attempt resumes
        const char* zoneText;
        const char* tapText;
    };
    for (const Row& row : {Row{"fresh attempt", 3, 0, "Zone 3", "Start"},
                           Row{"attempt interrupted in subwave 4", 12, 4, "Zone 12", "Continue"}})
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteGameContent(content);
        HeroGame game(content);
        SaveFile& save = SaveFile::instance();
        save.wavesave = 1; // attempts are kept, so the saved subwave survives the level's set-up
        // The zone text follows this number: 12 here shows as "Zone 12".
        save.analyticLevel = row.zone;
        save.gameData.currentSubWave = row.savedSubwave;
        game.Start();
        game.game.StepFrames(1);

        EXPECT_EQ(TextOf(game, "HUD/StartScreen/Zone"), row.zoneText);
        EXPECT_EQ(TextOf(game, "HUD/StartScreen/Tap"), row.tapText);
        EXPECT_FALSE(game.Object("HUD/Joystick").activeSelf()) << "the joystick is off behind the start screen";
        EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
    }
}

TEST(StartScreen, TheFirstTapStartsPlayASecondDoesNothing)
{
    TestContent content;
    WriteGameContent(content);
    HeroGame game(content);
    game.Start();
    game.game.StepFrames(2);
    ASSERT_TRUE(game.spawner().initialized());
    EXPECT_EQ(StateOf(game), kBehindStartScreen);
    // Taken while the path still leads to the object. The handle does not keep it alive and reads
    // as false once it is destroyed.
    const Engine::Ref<Engine::GameObject> shop(&game.Object("HUD/StartScreen/Shop"));

    game.TapScreen();

    EXPECT_EQ(StateOf(game), kPlaying);
    EXPECT_FALSE(shop) << "the shop is gone for the rest of the scene";

    // The game is paused again (as the pause panel does), then the start screen is asked to start once more.
    Engine::Time::SetTimeScale(0.0f);
    Joystick::instance->SetActive(false);
    StartScreen* screen = game.Object("HUD/StartScreen").GetComponent<StartScreen>();
    ASSERT_NE(screen, nullptr);
    // The screen is inactive by now, so the call goes directly to the component in place of a tap.
    screen->StartGame();
    // Several frames, so that a start which is only delayed would show up as well.
    game.game.StepFrames(3);

    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(game.Object("HUD/Joystick").activeSelf());
    EXPECT_FALSE(game.Object("HUD/StartScreen").activeSelf());
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

TEST(StartScreen, ATapBeforeTheHeroIsReadyRemovesTheShopAtOnceAndStartsPlayWhenTheHeroIs)
{
    TestContent content;
    // The level stays out of the scene until ActivateLevel is called, and without it the hero
    // cannot be placed.
    WriteGameContent(content, /*levelLater=*/true);
    HeroGame game(content);
    game.Start();
    game.game.StepFrames(2);
    const Engine::Ref<Engine::GameObject> shop(&game.Object("HUD/StartScreen/Shop"));

    // One tap with two effects at different times: the shop goes immediately, while the start
    // itself is remembered until the hero is ready.
    game.TapScreen();

    EXPECT_FALSE(shop);
    EXPECT_TRUE(game.Object("HUD/StartScreen").activeSelf()) << "play waits for the hero";
    EXPECT_FALSE(game.Object("HUD/Joystick").activeSelf());
    // More frames alone must not start play; it is the hero that is waited for, not a delay.
    game.game.StepFrames(3);
    EXPECT_TRUE(game.Object("HUD/StartScreen").activeSelf());

    game.ActivateLevel();
    game.game.StepFrames(1);

    // In the frame the hero becomes ready: placed, time stopped, and at once started again by the tap.
    EXPECT_TRUE(game.spawner().initialized());
    EXPECT_EQ(game.HeroTranslation(), kSpawnPosition);
    EXPECT_EQ(StateOf(game), kPlaying);
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

} // namespace
