/*
 * Checks the content in OUTPOST_CONTENT_DIR itself: that shops have enough cards, that weapons
 * have guns and models, that names fit their labels, and that taking a card works in the running
 * game. Upgrade settings are loaded through the game's asset loader, while scenes and templates
 * are also read as plain JSON, which needs no scene to be built. AreaKinds gives the areas and
 * permitted kinds that the loops run over. The last two tests load scene 1 and drive it by frames
 * and taps.
 */
#include "flow/hero/HeroTestSupport.h"

#include "building/BonusManager.h"
#include "engine/core/EnumNames.h"
#include "engine/render/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/UIManager.h"
#include "flow/UpgradeCard.h"
#include "flow/UpgradeSettingsSO.h"
#include "flow/UpgradesContainerSO.h"
#include "flow/UpgradesPanel.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using Scriptables::UpgradeSettingsSO;
using Json = nlohmann::ordered_json;

Json ReadContent(const std::string& path)
{
    // A missing file is reported with its path here; the parse of the unreadable stream then
    // throws and ends the test.
    std::ifstream in(std::filesystem::path(OUTPOST_CONTENT_DIR) / path);
    EXPECT_TRUE(in.good()) << path;
    return Json::parse(in);
}

// The components of `type` anywhere in a scene or template document.
void CollectComponents(const Json& object, const std::string& type, std::vector<Json>& found)
{
    // value() gives an empty array when the key is absent, so objects without components or
    // children need no special case.
    for (const Json& component : object.value("components", Json::array()))
    {
        if (component["type"] == type)
        {
            // Stored as a copy, since Components drops the parsed document as soon as the search
            // is done.
            found.push_back(component);
        }
    }
    for (const Json& child : object.value("children", Json::array()))
    {
        CollectComponents(child, type, found);
    }
}

std::vector<Json> Components(const std::string& path, const std::string& type)
{
    std::vector<Json> found;
    CollectComponents(ReadContent(path), type, found);
    return found;
}

// The upgrades each area's cards may raise: an area's cards belong to it. The agro fences' first purchase
// builds them; it is no card.
const std::map<UpgradeMode, std::set<UpgradeType>>& AreaKinds()
{
    using enum UpgradeType;
    // An area that is not listed here is skipped by the loops below, so a new area with cards
    // needs its own entry. A card whose kind is not in its area's set fails the first test.
    static const std::map<UpgradeMode, std::set<UpgradeType>> kinds{
        {UpgradeMode::player, {fireRate, hitAmount, impulse, damage, shootDistance, weapon}},
        {UpgradeMode::car, {carDamage, carImpulse, carSpeed}},
        {UpgradeMode::mine, {mineDamage, mineRadius, mineRefresh}},
        {UpgradeMode::electro, {electroRate, electroDistance, electroRadius, electroTime}},
        {UpgradeMode::agroFence, {agroFenceDamage, agroFenceDistance, agroFenceHealth}},
        {UpgradeMode::turret, {turretBuilt, turretRadius, turretRate, turretUpgrade}},
        {UpgradeMode::allyGirl, {allyGirlDamage, allyGirlAngleAmount, allyGirlFireRate}},
    };
    return kinds;
}

const Scriptables::UpgradesContainerSO* LoadContainer(GameHarness& game)
{
    const auto loaded = game.assets().Load<Scriptables::UpgradesContainerSO>("upgrades/container");
    // The conditional guards front(), which must not be called on an empty list; callers check the
    // returned pointer for null.
    EXPECT_TRUE(loaded) << (loaded.errors.empty() ? "" : loaded.errors.front());
    return loaded.asset;
}

TEST(ShippedUpgrades, EveryAreaThatOpensCardsHasAtLeastThreeKindsOfItsOwn)
{
    GameHarness game;
    const Scriptables::UpgradesContainerSO* container = LoadContainer(game);
    ASSERT_NE(container, nullptr);
    for (const auto& [mode, kinds] : AreaKinds())
    {
        SCOPED_TRACE(std::string(Engine::EnumName(mode)));
        const UpgradeSettingsSO* area = container->GetUpgrades(mode);
        ASSERT_NE(area, nullptr) << "the area's shop would open no cards";
        // A set, so repeated cards of one kind count once: two cards of mineDamage and one of
        // mineRadius give two kinds, too few for an offer.
        std::set<UpgradeType> types;
        for (const UpgradeSettingsSO::UpgradeSettings& card : area->settings)
        {
            SCOPED_TRACE(std::string(Engine::EnumName(card.type)));
            EXPECT_TRUE(kinds.contains(card.type)) << "a card of another area";
            types.insert(card.type);
            // A weapon card takes its name and picture from the weapon chosen for it, so those are
            // checked by the weapon test below instead.
            if (card.type != UpgradeType::weapon)
            {
                EXPECT_FALSE(card.GetName().empty());
                EXPECT_EQ(card.GetSprite().a, 1.0f) << "the picture is opaque";
            }
        }
        EXPECT_GE(types.size(), 3u) << "a full offer needs three kinds";
        if (mode == UpgradeMode::turret)
        {
            EXPECT_EQ(types, kinds) << "the turret offer is always completed from its four kinds";
        }
    }
}

// From the hands a fresh hero starts with, weapon cards lead the weaker hand and then the other up the list
// until both hold its last weapon; every weapon on the way has gun settings in the game scene and a model in
// both hands of every hero.
TEST(ShippedUpgrades, WeaponCardsClimbTheWholeListWithGunsAndModelsForEveryWeapon)
{
    GameHarness game;
    const Scriptables::UpgradesContainerSO* container = LoadContainer(game);
    ASSERT_NE(container, nullptr);
    const UpgradeSettingsSO& hero = *container->GetUpgrades(UpgradeMode::player);
    ASSERT_GE(hero.weaponPriority.size(), 2u);

    std::set<std::string> guns;
    for (const Json& manager : Components("scenes/1.json", "UpgradeManager"))
    {
        for (const Json& weapon : manager["_weapons"])
        {
            guns.insert(weapon["type"].get<std::string>());
        }
    }
    std::vector<std::set<std::string>> hands;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(OUTPOST_CONTENT_DIR) / "templates/heroes"))
    {
        if (entry.path().stem().string().ends_with("_game"))
        {
            for (const Json& holder :
                 Components("templates/heroes/" + entry.path().filename().string(), "WeaponModelChanger"))
            {
                for (const char* side : {"_left", "_right"})
                {
                    // One set for each hand, not one for each hero, so a model present on the left
                    // cannot cover for one absent on the right.
                    std::set<std::string> models;
                    for (const Json& model : holder[side])
                    {
                        models.insert(model["type"].get<std::string>());
                    }
                    hands.push_back(models);
                }
            }
        }
    }
    // The count also guards the loop over hands further down, which would pass without checking
    // anything if no template had matched.
    ASSERT_EQ(hands.size(), 12u) << "both hands of six heroes";

    const SaveFile::MidGameSave fresh;
    CharacterWeaponType left = fresh.leftHand;
    CharacterWeaponType right = fresh.rightHand;
    int cards = 0;
    // Each offered weapon goes to the hand that rightMin names, so the next choice sees it. With a
    // list of pistol, ump, ak and hands of none and pistol, the cards are ump left, ump right, ak
    // left, ak right, and then index is empty. The limit of 20 ends the loop should the choices
    // never run out.
    for (UpgradeSettingsSO::WeaponChoice choice = hero.ChooseWeapon(left, right); choice.index && cards < 20;
         choice = hero.ChooseWeapon(left, right), ++cards)
    {
        const UpgradeSettingsSO::WeaponUpgradeSettings& weapon = hero.weaponPriority[*choice.index];
        const std::string type(Engine::EnumName(weapon.type));
        SCOPED_TRACE(type);
        EXPECT_FALSE(weapon.name.empty());
        EXPECT_EQ(weapon.sprite.a, 1.0f);
        EXPECT_TRUE(guns.contains(type)) << "the upgrade manager has no gun settings for it";
        for (const std::set<std::string>& models : hands)
        {
            EXPECT_TRUE(models.contains(type)) << "a hand without its model";
        }
        (choice.rightMin ? right : left) = weapon.type;
    }
    // Without this the loop body might never have run, and its checks would say nothing.
    EXPECT_GE(cards, 2) << "a fresh hero is offered weapons";
    EXPECT_EQ(left, hero.weaponPriority.back().type);
    EXPECT_EQ(right, hero.weaponPriority.back().type);
}

// Labels do not wrap: each line of every name a card can show must fit its label at the label's font size, on
// at most as many lines as the label is tall.
TEST(ShippedUpgrades, EveryNameACardCanShowFitsItsLabel)
{
    const std::shared_ptr<Engine::Font> font = Engine::Font::Default();
    if (!font)
    {
        GTEST_SKIP() << "the DejaVu font is not installed (package fonts-dejavu-core)";
    }
    HeroGame game(OUTPOST_CONTENT_DIR);
    game.game.LoadScene(1);
    const Scriptables::UpgradesContainerSO* container = LoadContainer(game.game);
    ASSERT_NE(container, nullptr);

    std::vector<std::string> names;
    for (const auto& [mode, kinds] : AreaKinds())
    {
        const UpgradeSettingsSO* area = container->GetUpgrades(mode);
        ASSERT_NE(area, nullptr);
        for (const UpgradeSettingsSO::UpgradeSettings& card : area->settings)
        {
            // A weapon card has no fixed name to collect; the names it can show are those of
            // weaponPriority, added next.
            if (card.type != UpgradeType::weapon)
            {
                names.push_back(card.GetName());
            }
        }
        for (const UpgradeSettingsSO::WeaponUpgradeSettings& weapon : area->weaponPriority)
        {
            names.push_back(weapon.name);
        }
    }
    // The labels as laid out on screen, once the panel has opened and its widgets have woken.
    game.game.StepFrames(3);
    game.TapScreen();
    UIManager::instance->ShowUpgrades(UpgradeMode::mine);
    for (int i = 1; i <= 3; ++i)
    {
        const std::string path = "HUD/Upgrades/Group/Card" + std::to_string(i) + "/Label";
        SCOPED_TRACE(path);
        const Engine::Text& label = *game.Object(path).GetComponent<Engine::Text>();
        const glm::vec2 size = game.Object(path).GetComponent<Engine::RectTransform>()->rectSize();
        for (const std::string& name : names)
        {
            SCOPED_TRACE(name);
            int lines = 0;
            // Splits the name at line breaks and counts the lines. For Fire\nrate, nine characters
            // long, end is 4 and then, as no break is left, 9; start moves to 5 and then to 10,
            // which ends the loop with two lines. Running up to and including size() makes an
            // empty name count as one line.
            for (size_t start = 0; start <= name.size(); ++lines)
            {
                const size_t end = std::min(name.find('\n', start), name.size());
                EXPECT_LE(font->Measure(name.substr(start, end - start), label.fontSize()).x, size.x);
                start = end + 1;
            }
            EXPECT_LE(static_cast<float>(lines) * label.fontSize(), size.y);
        }
    }
}

// The game scene as a player meets it: each area's shop opens its cards over the HUD, a tap on a card takes it
// and the game goes on.
TEST(ShippedGame, EachAreasCardsOpenAndATapOnACardTakesIt)
{
    for (const auto& [mode, kinds] : AreaKinds())
    {
        SCOPED_TRACE(std::string(Engine::EnumName(mode)));
        // A new game for each area, so the shop opens from the start of play and not after an
        // earlier purchase.
        HeroGame game(OUTPOST_CONTENT_DIR);
        game.game.LoadScene(1);
        game.game.StepFrames(3);
        game.TapScreen();
        ASSERT_EQ(Engine::Time::timeScale(), 1.0f) << "play has started";

        UIManager::instance->ShowUpgrades(mode);
        game.game.StepFrames(30); // the cards slide in on real time

        EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
        const size_t expectedCards = mode == UpgradeMode::turret ? 1 : 3; // the first turret is built
        std::vector<std::string> labels;
        for (int i = 1; i <= 3; ++i)
        {
            const std::string card = "HUD/Upgrades/Group/Card" + std::to_string(i);
            // Cards beyond the offer must be switched off, not left blank, or the count below is
            // too high.
            if (game.Object(card).activeSelf())
            {
                labels.push_back(game.Object(card + "/Label").GetComponent<Engine::Text>()->text());
                EXPECT_FALSE(labels.back().empty());
            }
        }
        EXPECT_EQ(labels.size(), expectedCards);
        const UpgradeCard* first = game.Object("HUD/Upgrades/Group/Card1").GetComponent<UpgradeCard>();
        // Read before the tap, while the card still shows this offer.
        const UpgradeType taken = first->settings()->type;

        game.TapObject("HUD/Upgrades/Group/Card1");
        game.game.StepFrames(30);

        EXPECT_EQ(SaveFile::instance().GetUpgrade(taken), 1);
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(game.Object("HUD/Upgrades").activeSelf());
        EXPECT_TRUE(game.Object("HUD/Joystick").activeSelf());
        EXPECT_TRUE(BonusManager::instance->interactable());
        // The message is built only if the check fails, so front() is not called on an empty list.
        EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
    }
}

} // namespace
