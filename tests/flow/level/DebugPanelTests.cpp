/*
 * Runs the debug panel inside the level flow's real scene and checks what its tools do to the
 * game. DebugGame writes the content, Start loads the scene and finds the panel, and the tests
 * call the panel's methods directly. Their effects show up in the save file, the time scale, the
 * assets and the game manager, which are reached globally. Anything a test wants in the save file
 * beforehand is therefore set before Start.
 */
#include "LevelFlowTestSupport.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/Debug.h"
#include "flow/Joystick.h"
#include "simulation/state/MoneySO.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The level flow's game scene with the debug panel: its open button and panel with two texts, and a HUD group
// it can hide. The debug asset asks for the panel to be shown, which must not matter. (Its controls are never
// on screen, so the tools are called directly.)
class DebugGame
{
public:
    DebugGame() : level(Written(content)) {}

    static const TestContent& Written(const TestContent& content)
    {
        WriteLevelContent(content);
        // The shared scene is parsed and extended rather than copied, so it stays the level flow's
        // own scene apart from the two added children.
        nlohmann::ordered_json scene = nlohmann::ordered_json::parse(GameScene(180.0f));
        scene["children"].push_back(nlohmann::ordered_json::parse(R"({"name": "Hud",
            "components": [{"type": "CanvasGroup"}]})"));
        scene["children"].push_back(nlohmann::ordered_json::parse(R"({"name": "Debug",
            "components": [{"type": "Debug", "_button": "#Debug/Open", "_panel": "#Debug/Panel",
                "_money": "asset:coins", "_debug": "asset:debug", "_levels": "asset:levels",
                "_levelsText": "#Debug/Panel/Levels", "_canvasText": "#Debug/Panel/Canvas", "_groups": ["#Hud"]}],
            "children": [
                {"name": "Open", "components": [{"type": "Image"}, {"type": "Button"},
                    {"type": "PauseButton", "_pause": "#Debug", "_action": "Open"}]},
                {"name": "Panel", "active": false, "children": [
                    {"name": "Levels", "components": [{"type": "Text"}]},
                    {"name": "Canvas", "components": [{"type": "Text"}]}]}]})"));
        content.WriteAll({
            {"scenes/1.json", scene.dump(2)},
            {"assets/debug.json", R"({"type": "DebugSO", "showDebugPanel": true, "level": 3})"},
        });
        return content;
    }

    // Loads the scene and runs one frame before looking for the panel; debug is null until then.
    void Start()
    {
        level.Start();
        level.game.StepFrame(0.1f);
        debug = level.FindAt<UI::Debug>("Debug");
    }

    // Must stay declared above level. Members are initialised in the order of declaration, and
    // level's initialiser passes content through Written, which fills it first.
    TestContent content;
    LevelGame level;
    UI::Debug* debug = nullptr;
};

TEST(DebugPanel, HidesItselfEvenWhenItsAssetAsksToBeShownAndNamesTheLevelsThatMayBeChosen)
{
    DebugGame game;
    game.Start();
    ASSERT_NE(game.debug, nullptr);

    EXPECT_FALSE(game.debug->gameObject().activeSelf());
    // The file says true, so the flag has been cleared in the loaded asset itself.
    EXPECT_FALSE(game.level.game.assets().Load<DebugSO>("debug").asset->ShowDebugPanel());
    EXPECT_EQ(game.level.FindAt<Engine::Text>("Debug/Panel/Levels")->text(), "Set level 0 - 1");
    Joystick::instance->SetActive(false);
    EXPECT_FALSE(game.level.FindAt<Engine::Button>("Debug/Open")->interactable())
        << "it follows the joystick as every pause button does";
}

TEST(DebugPanel, ItsToolsChangeWhatTheySay)
{
    DebugGame game;
    game.Start();
    UI::Debug& debug = *game.debug;
    MoneySO* coins = game.level.game.assets().Load<MoneySO>("coins").asset;
    Engine::CanvasGroup* hud = game.level.FindAt<Engine::CanvasGroup>("Hud");
    Engine::Text* canvasText = game.level.FindAt<Engine::Text>("Debug/Panel/Canvas");

    debug.Open();
    EXPECT_EQ(canvasText->text(), "Disable UI");
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "a pause panel";

    // DisableCanvas is a toggle: two calls bring the group back to alpha 1. The label names what
    // the next call will do, not the present state.
    debug.DisableCanvas();
    EXPECT_FLOAT_EQ(hud->alpha(), 0.0f);
    EXPECT_EQ(canvasText->text(), "Enable UI");
    debug.DisableCanvas();
    EXPECT_FLOAT_EQ(hud->alpha(), 1.0f);
    EXPECT_EQ(canvasText->text(), "Disable UI");

    debug.AddMoney();
    EXPECT_EQ(coins->value(), 100000);

    struct Row
    {
        const char* text;
        int selected;
    };
    // The rows share one panel, so refused input shows as the earlier 1 staying selected. "2a" is
    // refused as a whole and not read as 2. The numbers -4 and 12 are taken although they lie
    // outside the range on the label.
    for (const Row& row : {Row{"1", 1}, Row{"x", 1}, Row{"2a", 1}, Row{"", 1}, Row{"-4", -4}, Row{"12", 12}})
    {
        SCOPED_TRACE(row.text);
        debug.LevelInputChanged(row.text);
        EXPECT_EQ(debug.selectedLevel(), row.selected);
    }
}

TEST(DebugPanel, StartLevelPlaysTheChosenLevelAndResetStartsTheProgressOver)
{
    {
        // The braces end this game before the second one is built, since both work on the same
        // global save file and manager.
        DebugGame game;
        game.Start();
        game.debug->LevelInputChanged("1");

        game.debug->StartLevel();

        // Starting a level loads the scene again, so the manager is fetched anew through its
        // instance.
        ASSERT_NE(Managers::GameManager::instance.Get(), nullptr);
        EXPECT_EQ(SaveFile::instance().level, 1);
        EXPECT_EQ(Managers::GameManager::instance->Level()->gameObject().name(), "Level 0.1");
    }
    {
        DebugGame game;
        SaveFile& save = SaveFile::instance();
        save.analyticLevel = 6;
        save.dollars = 40;
        game.Start();
        // The reference turns false once its manager is destroyed, which makes it a test for the
        // reload.
        const Engine::Ref<Managers::GameManager> before(&game.level.manager());

        game.debug->Reset();

        EXPECT_FALSE(before) << "the scene was loaded again";
        // The zone number starts over at 1, while the dollars go to 0 and are read from the file
        // to show that the reset was saved.
        EXPECT_EQ(save.analyticLevel, 1);
        EXPECT_EQ(SavedFile(game.level.game.dataFolder())["dollars"], 0);
    }
}

TEST(DebugPanel, WinAndLoseCloseThePanelAndDecideTheLevel)
{
    for (const bool win : {true, false})
    {
        SCOPED_TRACE(win ? "win" : "lose");
        DebugGame game;
        game.Start();
        game.debug->Open();
        game.level.game.StepFrame(0.2f);

        if (win)
        {
            game.debug->Win();
        }
        else
        {
            game.debug->Lose();
        }
        game.level.game.StepFrame(0.2f);

        EXPECT_TRUE(game.level.manager().finish());
        // Start leaves the zone at 1. A win moves it on to 2 and a loss keeps it.
        EXPECT_EQ(SaveFile::instance().analyticLevel, win ? 2 : 1);
        EXPECT_FALSE(game.debug->opened());
        // Open had stopped time, so deciding the level also has to end the pause.
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        const std::vector<std::string> names = game.level.EventNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), win ? "LevelComplete" : "KilledPoint"), 1)
            << "a loss by the hero's death";
    }
}

} // namespace
