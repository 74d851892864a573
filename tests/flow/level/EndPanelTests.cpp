/*
 * Plays levels to their end and checks the win and lose panels: when they open, what they pay and
 * save, which advertisements they ask for and how they lead into the next level. PanelGame builds
 * the scene and readies the advertisements; Start puts the save file in place, the manager decides
 * the level, and Wait runs the panel's delay and fades. The tests then press buttons and read the
 * scene, the save file in memory and on disk, and the recorded mediation calls and events. Memory
 * and disk are compared separately because a payment can come before or after the save.
 */
#include "LevelFlowTestSupport.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LosePanel.h"
#include "flow/UIManager.h"
#include "flow/WinPanel.h"
#include "sdk/MediationSdk.h"
#include "sdk/TamberAdAdapter.h"
#include "sdk/TamberAds.h"
#include "simulation/state/DollarsSO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using ::testing::ElementsAre;

// Used both for the game's frame length and for counting in Wait, so that waited seconds and
// simulated seconds agree.
constexpr float kFrame = 0.1f;

// The level flow's game scene with end panels as a player sees them: the win panel with its background, its
// main group (the zone labels, kills, dollars, Next) and its hero offer, and the lose panel with Restart,
// both hidden until they open; a radar and one object for each screen state.
std::string EndPanelScene()
{
    // The background and the main group start at alpha 0, which lets the tests see the fade bring
    // them to 1. The banner sets no alpha. Each button names its panel and an _action, and the two
    // heroes' prefabs share one template because only the hero's type matters here.
    return R"({"name": "Game", "children": [
        {"name": "GameManager", "components": [{"type": "GameManager", "_levels": "asset:levels",
            "_money": "asset:coins", "_dollars": "asset:dollars", "_ui": "#UI"}]},
        {"name": "UI",
         "components": [{"type": "UIManager", "_upgrades": "#UI/Upgrades", "_losePanel": "#UI/Lose",
                         "_winPanel": "#UI/Win", "_enemyCounter": "#UI/Counter", "_radar": "#UI/Radar",
                         "_disableOnScreens": ["#UI/Hud"], "_enableOnScreens": ["#UI/Screens"]}],
         "children": [
            {"name": "Upgrades", "components": [{"type": "UpgradesPanel"}]},
            {"name": "Counter", "components": [{"type": "EnemyCounter"}]},
            {"name": "Radar", "components": [{"type": "Radar"}]},
            {"name": "Hud"},
            {"name": "Screens"},
            {"name": "Win", "active": false,
             "components": [{"type": "WinPanel", "_dollars": "asset:dollars", "_nextZone": "#UI/Win/Main/Next",
                "_money": "#UI/Win/Main/Money", "_kills": "#UI/Win/Main/Kills", "_clearText": "#UI/Win/Main/Cleared",
                "_canvasGroup": "#UI/Win/Main", "_topBannerCanvasGroup": "#UI/Win/Banner", "_bg": "#UI/Win/Bg",
                "_nextZoneFormat": "Zone {0} is open", "_clearFormat": "Zone {0} is clear",
                "_toUnlock": {"type": "skater", "gamePrefab": "template:hero", "menuPrefab": "template:hero",
                              "settings": "asset:hero"}}],
             "children": [
                {"name": "Bg", "components": [{"type": "Image", "_color": [0, 0, 0, 0]}]},
                {"name": "Main", "components": [{"type": "CanvasGroup", "_alpha": 0}],
                 "children": [
                    {"name": "Cleared", "components": [{"type": "Text"}]},
                    {"name": "Next", "components": [{"type": "Text"}]},
                    {"name": "Kills", "components": [{"type": "Text"}]},
                    {"name": "Money", "components": [{"type": "Text"}]},
                    {"name": "NextButton", "components": [{"type": "Image"}, {"type": "Button"},
                        {"type": "WinPanelButton", "_panel": "#UI/Win", "_action": "Next"}]}]},
                {"name": "Banner", "components": [{"type": "CanvasGroup"}],
                 "children": [
                    {"name": "Unlock", "components": [{"type": "Image"}, {"type": "Button"},
                        {"type": "WinPanelButton", "_panel": "#UI/Win", "_action": "Unlock"}]},
                    {"name": "NoThanks", "components": [{"type": "Image"}, {"type": "Button"},
                        {"type": "WinPanelButton", "_panel": "#UI/Win", "_action": "NoUnlock"}]}]}]},
            {"name": "Lose", "active": false,
             "components": [{"type": "LosePanel", "_dollars": "asset:dollars"}],
             "children": [
                {"name": "Restart", "components": [{"type": "Image"}, {"type": "Button"},
                    {"type": "LosePanelButton", "_panel": "#UI/Lose"}]}]}]},
        {"name": "Bonuses", "components": [{"type": "BonusManager"}]},
        {"name": "Joystick", "components": [{"type": "Joystick"}]}]})";
}

// A game on that scene, in frames of 0.1 s, with the advertisement suite up and its pacing gate open.
class PanelGame
{
public:
    PanelGame() : level(Written(content), kFrame)
    {
        // Marked as initialised before TamberAds comes up, so the suite finds mediation ready.
        level.game.sdk().mediation.initialized = true;
        TamberAds::Initialize();
        // The gate always answers yes, so an interstitial that is missing or doubled is down to
        // the panel and not to pacing.
        TamberAdAdapter::SetCanShowInter([](const TamberAdAdapter&) { return true; });
    }

    static const TestContent& Written(const TestContent& content)
    {
        WriteLevelContent(content);
        content.WriteAll({
            {"scenes/1.json", EndPanelScene()},
            {"templates/hero.json", R"({"name": "Hero"})"},
            {"assets/hero.json",
             R"({"type": "PlayerSettingsSO", "_health": [100], "_aimDistance": [8], "_longAimDistance": [10]})"},
        });
        return content;
    }

    // Loads the scene with `dollars` held and the zone number `zone`, then runs a frame.
    void Start(int dollars = 5, int zone = 1)
    {
        SaveFile& save = SaveFile::instance();
        save.dollars = dollars;
        save.analyticLevel = zone;
        // Brings the file in line with memory before the scene loads, including fields a test set
        // beforehand such as openedHeroes. A failed ASSERT leaves Start only; the calling test
        // goes on.
        ASSERT_TRUE(save.SaveToDefaultPath());
        level.Start();
        level.game.StepFrame(kFrame);
        // Forgets the calls made while starting up, so Count sees just what the test itself
        // causes.
        level.game.sdk().mediation.calls.clear();
    }

    void Wait(float seconds)
    {
        // Summing 0.1f is inexact, and without the tolerance a sum slightly too small would cost
        // an extra frame. Wait(0.3f) steps at 0, 0.1 and 0.2 and stops near 0.3. A part of a frame
        // is rounded up: 0.25 s also takes three.
        for (float waited = 0.0f; waited < seconds - 1e-4f; waited += kFrame)
        {
            level.game.StepFrame(kFrame);
        }
    }

    template <typename T>
    T* At(const std::string& path)
    {
        return level.FindAt<T>(path);
    }
    // The path must exist, as the result is dereferenced. Inactive objects are found too: UI/Win
    // is looked up before it opens.
    Engine::GameObject& Object(const std::string& path) { return *level.FindObject(path); }
    std::string Text(const std::string& path) { return At<Engine::Text>(path)->text(); }
    // Raises the button's event directly, without a pointer or a hit test on the way.
    void Click(const std::string& path) { At<Engine::Button>(path)->onClick.Invoke(); }
    // Clicks the button twice inside one frame, as a double tap delivered in one frame would.
    void DoubleClick(const std::string& path)
    {
        Engine::Button* button = At<Engine::Button>(path);
        Presser* presser = Engine::SceneManager::activeScene().CreateGameObject("Presser")->AddComponent<Presser>();
        // The lambda does not run here but during the StepFrame below. Both presses therefore fall
        // into one update, with no frame between them in which the panel could react.
        presser->press = [button]
        {
            button->onClick.Invoke();
            button->onClick.Invoke();
        };
        level.game.StepFrame(kFrame);
    }
    // Compares whole strings, so the advertisement's kind and placement both have to match as
    // recorded.
    int Count(const std::string& call)
    {
        const std::vector<std::string>& calls = level.game.sdk().mediation.calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // Serves as a count of level starts: 1 after Start, and one more for each reload.
    int LevelStarts() const
    {
        const std::vector<std::string> names = level.EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), "LevelStart"));
    }

    // Declared above level on purpose: level's initialiser hands content to Written, so content
    // has to be constructed by then.
    TestContent content;
    LevelGame level;
};

TEST(WinPanel, OpensAfterItsDelayWithTheZoneJustWonAndTheNextAndPaysTheKillsThen)
{
    PanelGame game;
    game.Start(5, 7);
    Managers::GameManager& manager = game.level.manager();

    // Reports the whole schedule as killed in one call, which wins the level at once.
    manager.OnEnemyKilled(kScheduleEnemies);

    ASSERT_TRUE(manager.finish());
    // The zone moves on with the win itself, 3 s before the panel opens. The panel still has to
    // name 7 as cleared, although the save file already says 8.
    EXPECT_EQ(SaveFile::instance().analyticLevel, 8);
    EXPECT_FALSE(game.Object("UI/Win").activeSelf());
    game.Wait(2.9f);
    EXPECT_FALSE(game.Object("UI/Win").activeSelf()) << "the panel waits 3 s";
    EXPECT_EQ(SaveFile::instance().dollars, 5) << "and pays when it opens";
    game.Wait(0.1f);
    EXPECT_TRUE(game.Object("UI/Win").activeSelf());
    EXPECT_EQ(game.Text("UI/Win/Main/Cleared"), "Zone 7 is clear");
    EXPECT_EQ(game.Text("UI/Win/Main/Next"), "Zone 8 is open");
    EXPECT_EQ(game.Text("UI/Win/Main/Kills"), "27");
    EXPECT_EQ(game.Text("UI/Win/Main/Money"), "27");
    // One dollar for each kill: 5 + 27 = 32, in the save file's memory and in the asset alike.
    EXPECT_EQ(SaveFile::instance().dollars, 32);
    EXPECT_EQ(game.level.game.assets().Load<DollarsSO>("dollars").asset->value(), 32);
    EXPECT_EQ(SavedFile(game.level.game.dataFolder())["dollars"], 5) << "the win's save came before the payment";
    // Lets the background and the main group finish fading in.
    game.Wait(0.3f);
    EXPECT_FLOAT_EQ(game.At<Engine::Image>("UI/Win/Bg")->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(game.At<Engine::CanvasGroup>("UI/Win/Main")->alpha(), 1.0f);
    EXPECT_TRUE(game.Object("UI/Win/Banner").activeSelf()) << "the hero offer stays as authored";
    EXPECT_TRUE(game.Object("UI/Screens").activeSelf());
    EXPECT_FALSE(game.Object("UI/Hud").activeSelf());
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(game.level.game.errors().empty()) << game.level.game.errors().front();
}

TEST(LosePanel, OpensAtOnceAndItsDollarsAreInTheFileTheLossWrites)
{
    PanelGame game;
    SaveFile& save = SaveFile::instance();
    // Both wave fields are set before Start, which saves them and loads the scene from that state.
    save.wavesave = 1;
    save.gameData.wave = 1; // the first wave's 9 enemies count as killed
    game.Start(5);
    ASSERT_EQ(game.level.manager().enemiesKilled(), 9);

    // The panel has to be open when OnLose returns; no frame is stepped before the checks.
    game.level.manager().OnLose(true);

    EXPECT_TRUE(game.Object("UI/Lose").activeSelf());
    // 5 held + 9 kills = 14. Here the payment comes before the save, so the file agrees with
    // memory, unlike after a win.
    EXPECT_EQ(save.dollars, 14);
    EXPECT_EQ(SavedFile(game.level.game.dataFolder())["dollars"], 14);
    EXPECT_TRUE(game.Object("UI/Screens").activeSelf());
}

TEST(EndPanels, ADoublePressAsksForOneInterstitialAndReloadsOnce)
{
    struct Row
    {
        const char* name;
        std::function<void(Managers::GameManager&)> decide;
        const char* button;
        const char* placement;
    };
    for (const Row& row :
         {
             Row{"win, Next", [](Managers::GameManager& m) { m.OnWin(); }, "UI/Win/Main/NextButton", "Next"},
             Row{"loss, Restart", [](Managers::GameManager& m) { m.OnLose(false); }, "UI/Lose/Restart", "Restart"},
         })
    {
        SCOPED_TRACE(row.name);
        PanelGame game;
        game.Start();
        row.decide(game.level.manager());
        // Just past the 3 s delay of the win panel. The lose panel is open already and simply
        // waits along.
        game.Wait(3.1f);
        // Taken before the press, so that it can show afterwards that this manager went away with
        // the old scene.
        const Engine::Ref<Managers::GameManager> before(&game.level.manager());
        ASSERT_EQ(game.LevelStarts(), 1);

        game.DoubleClick(row.button);

        EXPECT_EQ(game.Count(std::string("ShowAd(Interstitial, ") + row.placement + ")"), 1);
        // With the line above, this proves that the other button's placement was not asked for as
        // well.
        EXPECT_EQ(game.Count("ShowAd(Interstitial, Next)") + game.Count("ShowAd(Interstitial, Restart)"), 1);
        EXPECT_FALSE(before) << "the scene was loaded again";
        EXPECT_EQ(game.LevelStarts(), 2) << "once";
        ASSERT_NE(Managers::GameManager::instance.Get(), nullptr);
        // The new manager must start undecided, and not carry over the finished state.
        EXPECT_FALSE(Managers::GameManager::instance->finish());
    }
}

TEST(WinPanel, NextPlaysTheLevelTheWinMovedTo)
{
    PanelGame game;
    game.Start(5, 1);
    game.level.manager().OnWin();
    game.Wait(3.1f);

    game.DoubleClick("UI/Win/Main/NextButton");

    // The press replaced the scene, so the manager comes from its instance and not from anything
    // looked up earlier.
    ASSERT_NE(Managers::GameManager::instance.Get(), nullptr);
    EXPECT_EQ(SaveFile::instance().level, 1);
    EXPECT_EQ(Managers::GameManager::instance->Level()->gameObject().name(), "Level 0.1");
}

TEST(WinPanel, TheUnlockRewardAddsTheOfferedHeroOnceSelectsItAndSaves)
{
    struct Row
    {
        const char* name;
        std::vector<HeroType> opened;
        std::vector<Sdk::AdOutcome> ads;
        // Expected:
        std::vector<HeroType> openedAfter;
        bool selected;
    };
    // Each row lists the heroes opened before, the outcome of each advertisement and the state
    // expected after. There is one press for each outcome.
    const std::vector<Row> rows{
        {"a locked hero",
         {HeroType::soldier},
         {Sdk::AdOutcome::Completed},
         {HeroType::soldier, HeroType::skater},
         true},
        {"a hero already opened is not listed twice",
         {HeroType::soldier, HeroType::skater},
         {Sdk::AdOutcome::Completed},
         {HeroType::soldier, HeroType::skater},
         true},
        {"two rewards",
         {HeroType::soldier},
         {Sdk::AdOutcome::Completed, Sdk::AdOutcome::Completed},
         {HeroType::soldier, HeroType::skater},
         true},
        {"the advertisement closed early", {HeroType::soldier}, {Sdk::AdOutcome::Closed}, {HeroType::soldier}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PanelGame game;
        // Assigned before Start, which writes it to the file the test reads at the end.
        SaveFile::instance().openedHeroes = row.opened;
        game.Start();
        game.level.manager().OnWin();
        game.Wait(3.1f);

        // All presses come before the first advertisement finishes. In the row with two rewards
        // both requests are thus open together, and the second reward arrives when the hero has
        // already been added.
        for (size_t i = 0; i < row.ads.size(); ++i)
        {
            game.Click("UI/Win/Banner/Unlock");
        }
        for (const Sdk::AdOutcome outcome : row.ads)
        {
            ASSERT_TRUE(game.level.game.sdk().mediation.FinishAd(outcome));
        }
        // Gives the banner time to fade out and be switched off, which takes 0.2 s.
        game.Wait(0.2f);

        EXPECT_EQ(game.Count("ShowAd(Rewarded, winPanelUnlock)"), static_cast<int>(row.ads.size()));
        const SaveFile& save = SaveFile::instance();
        EXPECT_EQ(save.openedHeroes, row.openedAfter);
        EXPECT_EQ(save.selectedHero, row.selected ? HeroType::skater : HeroType::soldier);
        const nlohmann::ordered_json file = SavedFile(game.level.game.dataFolder());
        // Holds for the refused reward too: the file then still has the soldier that Start saved.
        EXPECT_EQ(file["selectedHero"], static_cast<int>(save.selectedHero)) << "written when unlocked";
        EXPECT_EQ(file["openedHeroes"].size(), row.openedAfter.size());
        EXPECT_EQ(game.Object("UI/Win/Banner").activeSelf(), !row.selected) << "the offer closes with the reward";
    }
}

TEST(WinPanel, DecliningTheOfferFadesTheBannerOutAndKeepsTheMainGroup)
{
    PanelGame game;
    game.Start();
    game.level.manager().OnWin();
    // The panel opens after 3 s and has faded in by 3.3 s, so the fade out measured below does not
    // overlap with it.
    game.Wait(3.5f);

    game.Click("UI/Win/Banner/NoThanks");

    // The press only begins the fade. The banner is transparent after 0.1 s and inactive after 0.2
    // s.
    EXPECT_TRUE(game.Object("UI/Win/Banner").activeSelf());
    game.Wait(0.1f);
    EXPECT_FLOAT_EQ(game.At<Engine::CanvasGroup>("UI/Win/Banner")->alpha(), 0.0f);
    game.Wait(0.1f);
    EXPECT_FALSE(game.Object("UI/Win/Banner").activeSelf());
    EXPECT_TRUE(game.Object("UI/Win/Main").activeSelf());
    EXPECT_FLOAT_EQ(game.At<Engine::CanvasGroup>("UI/Win/Main")->alpha(), 1.0f);
    // Declining must not ask for the rewarded advertisement.
    EXPECT_EQ(game.Count("ShowAd(Rewarded, winPanelUnlock)"), 0);
}

TEST(ScreenHub, TheRadarGoesWithThePlayingScreenOnlyWhileTheSwitchIsOn)
{
    struct Row
    {
        const char* name;
        bool radarSwitch;
        // Expected, shown: behind the start screen, in play, at the end panel.
        bool atStart, inPlay, atEnd;
    };
    for (const Row& row : {
             Row{"switch on", true, false, true, false},
             Row{"switch off: never shown", false, false, false, false},
         })
    {
        SCOPED_TRACE(row.name);
        PanelGame game;
        // Set before the scene loads, as the radar's state is read straight after Start.
        SaveFile::instance().radar = row.radarSwitch;
        game.Start();
        UIManager& hub = *UIManager::instance.Get();
        Engine::GameObject& radar = game.Object("UI/Radar");
        EXPECT_EQ(radar.activeSelf(), row.atStart);
        EXPECT_TRUE(game.Object("UI/Screens").activeSelf());
        EXPECT_FALSE(game.Object("UI/Hud").activeSelf());

        // False stands for playing: the objects in _disableOnScreens come back, those in
        // _enableOnScreens go, and the radar follows its switch.
        hub.SetScreenObjects(false);
        EXPECT_EQ(radar.activeSelf(), row.inPlay);
        EXPECT_FALSE(game.Object("UI/Screens").activeSelf());
        EXPECT_TRUE(game.Object("UI/Hud").activeSelf());

        // Ends the level from the playing state, so a radar that was shown has to be hidden again.
        game.level.manager().OnLose(true);
        EXPECT_EQ(radar.activeSelf(), row.atEnd);
        // The hub hands out the radar even while it is inactive, as it is in both rows here.
        EXPECT_EQ(hub.Radar(), radar.GetComponent<Radar>());
    }
}

} // namespace
