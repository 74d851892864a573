#pragma once

#include "HeroTestSupport.h"

#include "flow/level/LevelFlowTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "flow/ShopController.h"
#include "flow/ShopPanel.h"
#include "sdk/TamberAdAdapter.h"
#include "sdk/TamberAds.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// The hero shop on the game scene of HeroTestSupport: three heroes, each with a menu model of its own,
//  - "A" (soldier, open from the start, the default hero's settings: no stat rows),
//  - "B" (roller, opens after zone 2, faster: SPEED +79%, as 9 against 5 comes out in single precision),
//  - "C" (skater, opens after zone 4: SPEED +20%, FIRE -19%),
// and the shop as a sibling after the start screen, which names it as the shop its tap removes.
inline void WriteShopContent(const TestContent& content)
{
    WriteGameContent(content);
    content.WriteAll({
        {"assets/heroes/c.json", R"({"type": "PlayerSettingsSO", "maxVelocity": 6, "acceleration": 30,
            "_health": [100], "_aimDistance": [8], "_longAimDistance": [12], "fireRateMod": 0.8})"},
        {"assets/heroes/catalogue.json", R"({"type": "HeroContainerSO", "_heroes": [
            {"type": "soldier", "gamePrefab": "template:hero_a", "menuPrefab": "template:menu_a", "name": "A",
             "levelOpen": 0, "settings": "asset:heroes/a"},
            {"type": "roller", "gamePrefab": "template:hero_b", "menuPrefab": "template:menu_b", "name": "B",
             "levelOpen": 2, "settings": "asset:heroes/b"},
            {"type": "skater", "gamePrefab": "template:hero_c", "menuPrefab": "template:menu_c", "name": "C",
             "levelOpen": 4, "settings": "asset:heroes/c"}]})"},
        {"templates/hero_c.json", HeroTemplate("HeroC", "heroes/c")},
        {"templates/menu_a.json", R"({"name": "MenuA"})"},
        {"templates/menu_b.json", R"({"name": "MenuB"})"},
        {"templates/menu_c.json", R"({"name": "MenuC"})"},
        {"templates/page.json", R"({"name": "Page", "components": [
            {"type": "RectTransform", "_sizeDelta": [600, 700]}, {"type": "Image"},
            {"type": "ShopPanel", "_stats": [{"type": "moveSpeed", "text": "#Speed/Value", "name": "SPEED"},
                                              {"type": "fireRate", "text": "#Fire/Value", "name": "FIRE"}],
             "_defaultPlayer": "asset:heroes/a", "_charPoint": "#Point"}],
         "children": [{"name": "Point", "components": [{"type": "RectTransform"}]},
                      {"name": "Speed", "children": [{"name": "Value", "components": [{"type": "Text"}]}]},
                      {"name": "Fire", "children": [{"name": "Value", "components": [{"type": "Text"}]}]}]})"},
    });

    const auto element = [](const std::string& name, const char* anchor, const char* size, const std::string& extra)
    {
        return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "_anchorMin": )" + anchor +
               R"(, "_anchorMax": )" + anchor + R"(, "_sizeDelta": )" + size + "}" + extra + "]}";
    };
    const auto control = [&](const std::string& name, const char* anchor, const char* action)
    {
        return element(
            name, anchor, "[300, 150]",
            std::string(
                R"(, {"type": "Image"}, {"type": "Button"}, {"type": "ShopButton", "_shop": "#HUD/HeroShop", "_action": ")") +
                action + R"("})");
    };
    const std::string shop = R"({"name": "HeroShop", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
        {"type": "ShopController", "_shop": "#HUD/HeroShop/Screen", "_shopButton": "#HUD/HeroShop/Open",
         "_panelPrefab": "template:page", "_scrollSnap": "#HUD/HeroShop/Screen/List",
         "_heroes": "asset:heroes/catalogue", "_chooseButton": "#HUD/HeroShop/Screen/Choose",
         "_playButton": "#HUD/HeroShop/Screen/Play", "_name": "#HUD/HeroShop/Screen/Name",
         "_bg": "#HUD/HeroShop/Bg"}],
     "children": [)" + control("Open", "[0.5, 0.35]", "OpenShop") +
                             R"(,
        {"name": "Bg", "active": false, "components": [
            {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
            {"type": "Image"}]},
        {"name": "Screen", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1],
                                           "_sizeDelta": [0, 0], "_anchoredPosition": [0, -3000]}],
         "children": [
            {"name": "List", "components": [
                {"type": "RectTransform", "_anchorMin": [0, 0.6], "_anchorMax": [1, 0.6], "_sizeDelta": [0, 800]},
                {"type": "Image"}, {"type": "ScrollSnap", "_content": "#HUD/HeroShop/Screen/List/Content"}],
             "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]},
            {"name": "Name", "components": [{"type": "Text", "_raycastTarget": false}]},
            )" + control("Choose", "[0.3, 0.1]", "Choose") +
                             ",\n            " + control("Play", "[0.7, 0.1]", "CloseShop") + ",\n            " +
                             control("Back", "[0.1, 0.9]", "CloseShop") + "]}]}";

    // The scene of WriteGameContent with the shop after the start screen.
    const std::filesystem::path scenePath = content.Path() / "scenes/1.json";
    std::ifstream in(scenePath);
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(in);
    for (auto& root : scene["children"])
    {
        if (root["name"] == "UI")
        {
            root["components"][0]["_startScreen"] = "#HUD/StartScreen";
        }
        if (root["name"] == "HUD")
        {
            root["children"].push_back(nlohmann::ordered_json::parse(shop));
            for (auto& child : root["children"])
            {
                if (child["name"] == "StartScreen")
                {
                    child["components"][2]["_shop"] = "#HUD/HeroShop";
                }
            }
        }
    }
    content.Write("scenes/1.json", scene.dump(4));
}

// The shop's game: the ads suite up, with interstitials always allowed, and the shop's own objects at hand:
// the shop's object and the name of its screen below it (those of WriteShopContent unless told).
class ShopGame : public HeroGame
{
public:
    explicit ShopGame(const TestContent& content) : ShopGame(content.Path()) {}
    ShopGame(const std::filesystem::path& contentRoot, std::string shopPath = "HUD/HeroShop",
             const std::string& screen = "Screen")
        : HeroGame(contentRoot), _shop(std::move(shopPath)), _screen(_shop + "/" + screen)
    {
        game.sdk().mediation.initialized = true;
        TamberAds::Initialize();
        TamberAdAdapter::SetCanShowInter([](const TamberAdAdapter&) { return true; });
    }

    // The scene up to the shop's set-up: its pages built, the selected hero's page centred, the hero ready.
    void StartAndSettle()
    {
        Start();
        game.StepFrames(20);
    }

    ShopController& shop()
    {
        ShopController* found = Object(_shop).GetComponent<ShopController>();
        EXPECT_NE(found, nullptr) << "the scene has no hero shop at " << _shop;
        return *found;
    }
    Engine::ScrollSnap& list() { return *Object(_screen + "/List").GetComponent<Engine::ScrollSnap>(); }
    Engine::Button& choose() { return *Object(_screen + "/Choose").GetComponent<Engine::Button>(); }
    bool Shown(const std::string& path) { return Object(path).activeSelf(); }
    std::string Name() { return Object(_screen + "/Name").GetComponent<Engine::Text>()->text(); }
    float ShopY() { return Object(_screen).GetComponent<Engine::RectTransform>()->anchoredPosition().y; }

    // Centres page `page` and lets the list settle there.
    void CentrePage(int page)
    {
        list().GoToPage(page);
        game.StepFrames(20);
    }

    // How often the mediation SDK was asked for this advertisement ("ShowAd(Interstitial, ChangeHero)").
    int Requests(const std::string& call)
    {
        const std::vector<std::string>& calls = game.sdk().mediation.calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    // "settings.data" decoded, as the next launch would read it.
    nlohmann::ordered_json SavedFile() { return ::SavedFile(game.dataFolder()); }

private:
    std::string _shop;
    std::string _screen;
};

inline bool Unlocked(HeroType hero)
{
    const std::vector<HeroType>& opened = SaveFile::instance().openedHeroes;
    return std::find(opened.begin(), opened.end(), hero) != opened.end();
}

// The same in a save file as written (enumerations as integers).
inline bool UnlockedIn(const nlohmann::ordered_json& saved, HeroType hero)
{
    const nlohmann::ordered_json& opened = saved["openedHeroes"];
    return std::find(opened.begin(), opened.end(), static_cast<int>(hero)) != opened.end();
}

// One stat row of a hero page: shown with `expected` as its value text, or hidden when `expected` is nullptr.
inline void ExpectStatRow(const ShopPanel& panel, const std::string& row, const char* expected)
{
    SCOPED_TRACE(row);
    const Engine::Transform* stat = panel.transform().Find(row);
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(stat->gameObject().activeSelf(), expected != nullptr);
    if (expected != nullptr)
    {
        EXPECT_EQ(stat->Find("Value")->gameObject().GetComponent<Engine::Text>()->text(), expected);
    }
}
