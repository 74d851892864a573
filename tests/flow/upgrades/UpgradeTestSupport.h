#pragma once

#include "simulation/weapons/WeaponTestSupport.h"

#include "building/BonusManager.h"
#include "engine/core/ParamMap.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "flow/Joystick.h"
#include "flow/UIManager.h"
#include "flow/UpgradeCard.h"
#include "flow/UpgradesPanel.h"
#include "sdk/TamberAnalytics.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Every analytics event logged while it lives, in order, with its parameters copied.
class EventRecorder
{
public:
    struct Event
    {
        std::string name;
        Engine::ParamMap parameters;
    };

    EventRecorder()
    {
        _id = TamberAnalytics::Subscribe(
            [this](const TamberEvent& event, bool, const TamberTargets&) {
                events.push_back({event.name, event.parameters != nullptr ? *event.parameters : Engine::ParamMap{}});
            });
    }
    ~EventRecorder() { TamberAnalytics::Unsubscribe(_id); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<Event> events;

private:
    TamberAnalytics::ListenerId _id = 0;
};

// The card pictures of the test areas, told apart by colour.
inline const glm::vec4 kRangeColour{0.2f, 0.8f, 0.3f, 1.0f};
inline const glm::vec4 kRateColour{1.0f, 0.5f, 0.0f, 1.0f};
inline const glm::vec4 kAkColour{0.8f, 0.6f, 0.2f, 1.0f};

// The panel's authored layout: its background and the height of its cards.
inline const glm::vec4 kPanelColour{0.1f, 0.2f, 0.3f, 0.8f};
inline constexpr float kGroupY = 100.0f;

// The card settings of the tests: the hero's three kinds (range, fire rate and a weapon card over the pistol
// and the AK), the four turret kinds, three mine kinds, cards for the engineers (which have no analytics
// event) and the soldiers' area with no cards at all. The car has no entry.
inline void WriteUpgradeAssets(const TestContent& content)
{
    content.WriteAll({
        {"assets/upgrades/player.json", R"({"type": "UpgradeSettingsSO",
            "settings": [{"type": "shootDistance", "sprite": [0.2, 0.8, 0.3, 1], "name": "RANGE"},
                         {"type": "fireRate", "sprite": [1, 0.5, 0, 1], "name": "RATE"},
                         {"type": "weapon"}],
            "weaponPriority": [{"type": "pistol", "sprite": [0.5, 0.5, 0.5, 1], "name": "PISTOL"},
                               {"type": "ak", "sprite": [0.8, 0.6, 0.2, 1], "name": "AK"}]})"},
        {"assets/upgrades/turret.json", R"({"type": "UpgradeSettingsSO", "settings": [
            {"type": "turretBuilt", "name": "BUILD"}, {"type": "turretRadius", "name": "RADIUS"},
            {"type": "turretRate", "name": "RATE"}, {"type": "turretUpgrade", "name": "UPGRADE"}]})"},
        {"assets/upgrades/mine.json", R"({"type": "UpgradeSettingsSO", "settings": [
            {"type": "mineDamage", "name": "DAMAGE"}, {"type": "mineRadius", "name": "RADIUS"},
            {"type": "mineRefresh", "name": "REFRESH"}]})"},
        {"assets/upgrades/engineer.json", R"({"type": "UpgradeSettingsSO", "settings": [
            {"type": "damage", "name": "A"}, {"type": "impulse", "name": "B"}, {"type": "hitAmount", "name": "C"}]})"},
        {"assets/upgrades/nothing.json", R"({"type": "UpgradeSettingsSO", "settings": []})"},
        {"assets/upgrades/container.json", R"({"type": "UpgradesContainerSO", "_upgrades": {
            "player": "asset:upgrades/player", "turret": "asset:upgrades/turret", "mine": "asset:upgrades/mine",
            "engineer": "asset:upgrades/engineer", "soldier": "asset:upgrades/nothing"}})"},
        // Hero A of the weapon tests, with a second level of aim distances for the range card.
        {"assets/heroes/a.json", R"({"type": "PlayerSettingsSO", "maxVelocity": 5, "acceleration": 30,
            "_health": [90], "_aimDistance": [8, 11], "_longAimDistance": [12, 15], "fireRateMod": 0.5})"},
    });
}

// The card panel as the last object of the HUD (so it is drawn, and tapped, over the start screen), wired to
// the screen hub: a background, the card group 100 units above the middle, and three cards stacked in it.
inline nlohmann::ordered_json PanelObject()
{
    using Json = nlohmann::ordered_json;
    Json cards = Json::array();
    Json cardPaths = Json::array();
    for (int i = 0; i < 3; ++i)
    {
        const std::string name = "Card" + std::to_string(i);
        const std::string path = "#HUD/Upgrades/Group/" + name;
        cardPaths.push_back(path);
        cards.push_back(Json::parse(R"({"name": ")" + name + R"(", "components": [
            {"type": "RectTransform", "_anchoredPosition": [0, )" +
                                    std::to_string(350 - 350 * i) + R"(], "_sizeDelta": [800, 300]},
            {"type": "Image"}, {"type": "Button"},
            {"type": "UpgradeCard", "_image": ")" +
                                    path + R"(/Picture", "_button": ")" + path + R"(", "_text": ")" + path +
                                    R"(/Label"}],
            "children": [{"name": "Picture", "components": [{"type": "Image", "_raycastTarget": false}]},
                         {"name": "Label", "components": [{"type": "Text", "_raycastTarget": false}]}]})"));
    }
    Json panel = Json::parse(R"({"name": "Upgrades", "active": false, "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
        {"type": "Image", "_color": [0.1, 0.2, 0.3, 0.8]},
        {"type": "UpgradesPanel", "_upgradeSettings": "asset:upgrades/container", "_bg": "#HUD/Upgrades",
         "_group": "#HUD/Upgrades/Group"}],
        "children": [{"name": "Group", "components": [
            {"type": "RectTransform", "_anchoredPosition": [0, 100], "_sizeDelta": [900, 1200]}]}]})");
    panel["components"][2]["_cards"] = cardPaths;
    panel["children"][0]["children"] = cards;
    return panel;
}

// The weapon tests' game scene with the card panel in its HUD and the card settings above.
inline void WriteUpgradeContent(const TestContent& content)
{
    using Json = nlohmann::ordered_json;
    WriteUpgradeAssets(content);
    const std::filesystem::path scenePath = content.Path() / "scenes/1.json";
    std::stringstream text;
    text << std::ifstream(scenePath).rdbuf();
    Json scene = Json::parse(text.str());
    bool wired = false;
    bool placed = false;
    for (Json& child : scene["children"])
    {
        if (child["name"] == "UI")
        {
            child["components"][0]["_upgrades"] = "#HUD/Upgrades";
            wired = true;
        }
        if (child["name"] == "HUD")
        {
            child["children"].push_back(PanelObject());
            placed = true;
        }
    }
    ASSERT_TRUE(wired && placed) << "the weapon tests' scene has changed; the screen hub or the HUD is not found";
    content.Write("scenes/1.json", scene.dump(2));
}

// The weapon tests' game with the card panel; pointer input goes to the engine's input as a finger.
class UpgradeGame : public WeaponGame
{
public:
    UpgradeGame()
    {
        WriteUpgradeContent(content);
        Engine::Input::Reset();
        game.SendPointersToEngineInput();
    }
    ~UpgradeGame() { Engine::Input::Reset(); }

    // Loads the scene, waits for the hero and taps the start screen, as a player starts a level: game time
    // runs, the joystick and the bonus buttons are on. The level's own events are forgotten.
    void Start()
    {
        WeaponGame::Start();
        const glm::vec2 middle = Engine::Input::screenSize() * 0.5f;
        game.InjectPointerDown(middle, 1);
        game.StepFrame(kTapFrameSeconds);
        game.InjectPointerUp(middle, 1);
        game.StepFrame(kTapFrameSeconds);
        ASSERT_TRUE(joystick().gameObject().activeSelf()) << "play has started";
        analytics.events.clear();
    }

    UpgradesPanel& panel() { return *Find<UpgradesPanel>("HUD/Upgrades"); }
    Engine::RectTransform& group() { return *Find<Engine::RectTransform>("HUD/Upgrades/Group"); }
    Engine::Image& background() { return *Find<Engine::Image>("HUD/Upgrades"); }
    UpgradeCard& card(int index) { return *Find<UpgradeCard>("HUD/Upgrades/Group/Card" + std::to_string(index)); }
    Engine::Image& picture(int index)
    {
        return *Find<Engine::Image>("HUD/Upgrades/Group/Card" + std::to_string(index) + "/Picture");
    }
    Engine::Text& label(int index)
    {
        return *Find<Engine::Text>("HUD/Upgrades/Group/Card" + std::to_string(index) + "/Label");
    }
    Joystick& joystick() { return *Find<Joystick>("HUD/Joystick"); }

    // The shown card that offers `type`; nullptr when none does.
    UpgradeCard* CardOf(UpgradeType type)
    {
        for (int i = 0; i < 3; ++i)
        {
            UpgradeCard& shown = card(i);
            if (shown.gameObject().activeSelf() && shown.settings() != nullptr && shown.settings()->type == type)
            {
                return &shown;
            }
        }
        return nullptr;
    }
    // The cards shown, in panel order.
    std::vector<UpgradeType> ShownTypes()
    {
        std::vector<UpgradeType> types;
        for (int i = 0; i < 3; ++i)
        {
            if (card(i).gameObject().activeSelf())
            {
                types.push_back(card(i).settings()->type);
            }
        }
        return types;
    }

    // A tap on the middle of a card: down, then up a frame later, in frames of 0.05 s (shorter than the
    // panel's animations); the card takes it in the second frame.
    static constexpr float kTapFrameSeconds = 0.05f;
    void Tap(UpgradeCard& target)
    {
        const glm::vec2 middle = target.gameObject().GetComponent<Engine::RectTransform>()->ScreenRect().center();
        game.InjectPointerDown(middle, 1);
        game.StepFrame(kTapFrameSeconds);
        game.InjectPointerUp(middle, 1);
        game.StepFrame(kTapFrameSeconds);
    }

    // A component on an object of the scene, by its path below the scene document's root.
    template <class T>
    T* Find(const std::string& path)
    {
        for (Engine::GameObject* root : Engine::SceneManager::activeScene().rootObjects())
        {
            if (Engine::Transform* found = root->transform().Find(path))
            {
                T* component = found->gameObject().GetComponent<T>();
                EXPECT_NE(component, nullptr) << "\"" << path << "\" has no such component";
                return component;
            }
        }
        ADD_FAILURE() << "the scene has no object \"" << path << "\"";
        return nullptr;
    }

    EventRecorder analytics;
};
