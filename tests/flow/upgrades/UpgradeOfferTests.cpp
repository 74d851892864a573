/*
 * Draws offers from UpgradeSettingsSO::GetUpgrades and checks which cards may join them, then
 * loads malformed upgrade containers and checks the error text. An offer depends on the area's
 * card list, on the turret counts in SaveFile and, for the hero, on the weapons in the scene's
 * WeaponModelChanger; the tests set these first and then ask. As the draw is random, most tests
 * repeat it and compare sorted types or gather what was seen. GetUpgrades also reports through
 * rightMin which hand a weapon card is meant for.
 */
#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "engine/core/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "flow/UpgradeSettingsSO.h"
#include "flow/UpgradesContainerSO.h"
#include "simulation/WeaponModelChanger.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

using Scriptables::UpgradeSettingsSO;
using Weapon = CharacterWeaponType;

// Offers are random: rules that must hold for every offer are checked over this many.
constexpr int kOffers = 60;

UpgradeSettingsSO::UpgradeSettings Card(UpgradeType type)
{
    UpgradeSettingsSO::UpgradeSettings card;
    card.type = type;
    return card;
}

// Keeps the order and the repeats of types, which some tests rely on. Each weapon is named after
// its enum value, so a card's GetName() can be compared with EnumName.
UpgradeSettingsSO Area(const std::vector<UpgradeType>& types, const std::vector<Weapon>& priority = {})
{
    UpgradeSettingsSO area;
    area.name = "test area";
    for (const UpgradeType type : types)
    {
        area.settings.push_back(Card(type));
    }
    for (const Weapon weapon : priority)
    {
        area.weaponPriority.push_back({weapon, glm::vec4(1.0f), std::string(Engine::EnumName(weapon))});
    }
    return area;
}

// Sorted by enum value, so a comparison ignores the order of the draw; expected lists must be in
// enum order too, such as fireRate before damage. Repeats are kept, so a type offered twice is
// noticed.
std::vector<UpgradeType> TypesOf(const std::vector<UpgradeSettingsSO::UpgradeSettings*>& offer)
{
    std::vector<UpgradeType> types;
    for (const auto* card : offer)
    {
        types.push_back(card->type);
    }
    std::sort(types.begin(), types.end());
    return types;
}

// Each SetUpgrade call adds one to the count, so a times of 0 leaves the save untouched.
void RaiseCount(UpgradeType type, int times)
{
    for (int i = 0; i < times; ++i)
    {
        SaveFile::instance().SetUpgrade(type);
    }
}

// A game on the test's own content folder, without the game's systems.
GameHarnessOptions OwnContent(const TestContent& content)
{
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    return options;
}

// A game with no content of its own, whose scene holds only the hero's weapon holder (both hands empty).
class OfferGame
{
public:
    OfferGame()
    {
        game.BuildScene([this](Engine::Scene& scene)
                        { hands = scene.CreateGameObject("Hands")->AddComponent<WeaponModelChanger>(); });
    }

    void Hold(Weapon left, Weapon right)
    {
        hands->SetLeftType(left);
        hands->SetRightType(right);
    }

    // Must come before game, whose initializer passes this folder's path to the harness.
    TestContent content;
    GameHarness game{OwnContent(content)};
    WeaponModelChanger* hands = nullptr;
};

// ---- the fence turrets ----

TEST(TurretOffer, FollowsTheTurretsBuiltAndUpgraded)
{
    using enum UpgradeType;
    struct Row
    {
        const char* name;
        int built;
        int upgraded;
        std::vector<UpgradeType> offered; // sorted
    };
    // The rows fix these rules: with no turret built, the build card comes alone. After that
    // radius and rate may join, the build card while fewer than four are built, and the upgrade
    // card while fewer are upgraded than built and fewer than four. So 6 built and 5 upgraded
    // leaves two kinds. No row here allows more than three kinds, so the random draw cannot change
    // the sorted offer.
    const std::vector<Row> rows{
        {"the first purchase builds a turret", 0, 0, {turretBuilt}},
        {"built 0 whatever was upgraded", 0, 2, {turretBuilt}},
        {"each built turret upgraded: no upgrade card", 2, 2, {turretBuilt, turretRadius, turretRate}},
        {"more upgraded than built", 1, 3, {turretBuilt, turretRadius, turretRate}},
        {"four built: no build card", 4, 3, {turretRadius, turretRate, turretUpgrade}},
        {"three built, three upgraded", 3, 3, {turretBuilt, turretRadius, turretRate}},
        {"four built and four upgraded: two cards", 4, 4, {turretRadius, turretRate}},
        {"past four of each: two cards", 6, 5, {turretRadius, turretRate}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        OfferGame game;
        RaiseCount(turretBuilt, row.built);
        RaiseCount(turretUpgrade, row.upgraded);
        // The build card stands at indexes 1 and 4, so the check on front() below can tell which
        // of the two was taken.
        UpgradeSettingsSO area = Area({turretRadius, turretBuilt, turretRate, turretUpgrade, turretBuilt});
        for (int offer = 0; offer < kOffers; ++offer)
        {
            // Starts as true, so the check for false proves that GetUpgrades writes it.
            bool rightMin = true;
            const auto& cards = area.GetUpgrades(UpgradeMode::turret, rightMin);
            ASSERT_EQ(TypesOf(cards), row.offered) << "offer " << offer;
            EXPECT_FALSE(rightMin);
            if (row.built == 0)
            {
                EXPECT_EQ(cards.front(), &area.settings[1]) << "the first build card of the area";
            }
        }
    }
}

TEST(TurretOffer, AnyThreeOfTheFourKindsWhileAllOfThemMayJoin)
{
    using enum UpgradeType;
    OfferGame game;
    // Two built and one upgraded: fewer than four are built and one turret is still to be
    // upgraded, so the four kinds are all allowed.
    RaiseCount(turretBuilt, 2);
    RaiseCount(turretUpgrade, 1);
    UpgradeSettingsSO area = Area({turretBuilt, turretRadius, turretRate, turretUpgrade});
    std::set<std::vector<UpgradeType>> seen;
    for (int offer = 0; offer < kOffers; ++offer)
    {
        bool rightMin = false;
        const std::vector<UpgradeType> types = TypesOf(area.GetUpgrades(UpgradeMode::turret, rightMin));
        ASSERT_EQ(types.size(), 3u);
        ASSERT_EQ(std::set<UpgradeType>(types.begin(), types.end()).size(), 3u) << "three different kinds";
        seen.insert(types);
    }
    // Three out of four kinds can be chosen in 4 ways. If these are equally likely, 60 offers miss
    // one of them less than once in a million runs.
    EXPECT_EQ(seen.size(), 4u) << "every choice of three of the four kinds comes up";
}

// ---- the hero's weapon card ----

TEST(HeroOffer, TheWeaponCardFollowsTheWeakerHand)
{
    struct Row
    {
        const char* name;
        std::vector<Weapon> priority;
        Weapon left;
        Weapon right;
        std::optional<Weapon> offered; // the weapon the card hands out; nothing: no weapon card
        bool rightMin;
    };
    const std::vector<Weapon> guns{Weapon::pistol, Weapon::ump, Weapon::ak, Weapon::bazooka};
    // The weaker hand is the one whose weapon comes earlier in the list, and the card gives it the
    // next entry. With ak on the left (index 2) and pistol on the right (index 0), the right hand
    // gets ump (index 1). On a tie the left hand is taken. A hand whose weapon is not listed
    // counts as index 0: ump on the left and nothing on the right offers ump, not pistol. If no
    // entry follows the weaker hand's, there is no weapon card.
    const std::vector<Row> rows{
        {"empty left hand, a pistol first in the list on the right", guns, Weapon::none, Weapon::pistol, Weapon::ump,
         false},
        {"both hands hold the last weapon of the list", guns, Weapon::bazooka, Weapon::bazooka, std::nullopt, false},
        {"both hands hold the same listed weapon", guns, Weapon::ak, Weapon::ak, Weapon::bazooka, false},
        {"the right hand holds the earlier weapon", guns, Weapon::ak, Weapon::pistol, Weapon::ump, true},
        {"the left hand holds the earlier weapon", guns, Weapon::pistol, Weapon::ak, Weapon::ump, false},
        {"the weaker hand holds the last but one", guns, Weapon::bazooka, Weapon::ak, Weapon::bazooka, true},
        {"an empty right hand", guns, Weapon::ump, Weapon::none, Weapon::ump, true},
        {"an empty hand that the list names",
         {Weapon::none, Weapon::pistol, Weapon::ak},
         Weapon::none,
         Weapon::pistol,
         Weapon::pistol,
         false},
        {"a list of one weapon and an empty hand", {Weapon::pistol}, Weapon::none, Weapon::pistol, std::nullopt, false},
        {"a list of one weapon held in both hands",
         {Weapon::pistol},
         Weapon::pistol,
         Weapon::pistol,
         std::nullopt,
         false},
        {"no list", {}, Weapon::none, Weapon::pistol, std::nullopt, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        OfferGame game;
        game.Hold(row.left, row.right);
        // Three cards make a full offer, so the weapon card must appear whenever it is allowed,
        // and its loss shows as an offer of two.
        UpgradeSettingsSO area = Area({UpgradeType::damage, UpgradeType::weapon, UpgradeType::fireRate}, row.priority);
        for (int offer = 0; offer < kOffers / 4; ++offer)
        {
            // Set to the opposite of the expected value, so a call that leaves it unwritten fails.
            bool rightMin = !row.rightMin;
            const auto& cards = area.GetUpgrades(UpgradeMode::player, rightMin);
            EXPECT_EQ(rightMin, row.rightMin);
            const auto weaponCard = std::find_if(cards.begin(), cards.end(),
                                                 [](const auto* card) { return card->type == UpgradeType::weapon; });
            if (!row.offered)
            {
                EXPECT_EQ(weaponCard, cards.end()) << "no weapon card";
                EXPECT_EQ(TypesOf(cards), (std::vector<UpgradeType>{UpgradeType::fireRate, UpgradeType::damage}))
                    << "the other two cards still come";
                continue;
            }
            ASSERT_NE(weaponCard, cards.end());
            // The weapon on the card is filled in by the draw: Area made the card with its type
            // alone.
            EXPECT_EQ((*weaponCard)->weapon.type, *row.offered);
            EXPECT_EQ((*weaponCard)->GetName(), Engine::EnumName(*row.offered)) << "the card shows the weapon";
            EXPECT_EQ(cards.size(), 3u);
        }
        EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
    }
}

TEST(HeroOffer, WithoutAWeaponHolderNoWeaponCardIsOffered)
{
    GameHarness game;
    game.BuildScene([](Engine::Scene&) {});
    UpgradeSettingsSO area =
        Area({UpgradeType::weapon, UpgradeType::damage, UpgradeType::fireRate}, {Weapon::pistol, Weapon::ak});

    bool rightMin = true;
    const auto& cards = area.GetUpgrades(UpgradeMode::player, rightMin);

    EXPECT_EQ(TypesOf(cards), (std::vector<UpgradeType>{UpgradeType::fireRate, UpgradeType::damage}));
    EXPECT_FALSE(rightMin);
    EXPECT_EQ(game.ErrorsContaining("there is no hero weapon holder; no weapon card is offered"), 1);
}

// ---- every area ----

TEST(UpgradeOffers, NeverRepeatATypeAndEndShortWhenTheTypesRunOut)
{
    using enum UpgradeType;
    struct Row
    {
        const char* name;
        UpgradeMode mode;
        std::vector<UpgradeType> area;
        int turretsBuilt;
        Weapon hands; // held in both hands
        std::vector<UpgradeType> offered;
    };
    // The weapon list below is pistol, ak for each row. Both hands on ak, its last entry, leave no
    // weapon to offer, so that hero row shrinks to damage; both on pistol still allow ak, so the
    // weapon card comes. A turret area without a build card gives an empty offer while no turret
    // is built, although radius and rate are there.
    const std::vector<Row> rows{
        {"repeated cards, three types",
         UpgradeMode::mine,
         {mineDamage, mineDamage, mineDamage, mineRadius, mineRefresh, mineRadius},
         0,
         Weapon::none,
         {mineDamage, mineRadius, mineRefresh}},
        {"two types", UpgradeMode::car, {carSpeed, carDamage, carSpeed}, 0, Weapon::none, {carDamage, carSpeed}},
        {"one type", UpgradeMode::electro, {electroTime}, 0, Weapon::none, {electroTime}},
        {"no cards", UpgradeMode::agroFence, {}, 0, Weapon::none, {}},
        {"the hero's weapon card dropped",
         UpgradeMode::player,
         {weapon, damage, weapon, damage},
         0,
         Weapon::ak,
         {damage}},
        {"the hero's weapon card alone", UpgradeMode::player, {weapon}, 0, Weapon::pistol, {weapon}},
        {"turrets of two kinds",
         UpgradeMode::turret,
         {turretRate, turretRadius},
         1,
         Weapon::none,
         {turretRadius, turretRate}},
        {"the first turret without a build card",
         UpgradeMode::turret,
         {turretRate, turretRadius, turretUpgrade},
         0,
         Weapon::none,
         {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        OfferGame game;
        game.Hold(row.hands, row.hands);
        RaiseCount(turretBuilt, row.turretsBuilt);
        UpgradeSettingsSO area = Area(row.area, {Weapon::pistol, Weapon::ak});
        for (int offer = 0; offer < kOffers / 4; ++offer)
        {
            bool rightMin = false;
            ASSERT_EQ(TypesOf(area.GetUpgrades(row.mode, rightMin)), row.offered) << "offer " << offer;
        }
    }
}

TEST(UpgradeOffers, EveryCardOfAnAreaComesUp)
{
    using enum UpgradeType;
    OfferGame game;
    // Five types for three places, two of them from another area: the draw goes by the area's list
    // and does not sort out foreign types by mode.
    const std::vector<UpgradeType> types{carDamage, carImpulse, carSpeed, mineDamage, mineRadius};
    UpgradeSettingsSO area = Area(types);
    std::set<UpgradeType> seen;
    for (int offer = 0; offer < kOffers; ++offer)
    {
        bool rightMin = false;
        const std::vector<UpgradeType> offered = TypesOf(area.GetUpgrades(UpgradeMode::car, rightMin));
        ASSERT_EQ(offered.size(), 3u);
        ASSERT_EQ(std::set<UpgradeType>(offered.begin(), offered.end()).size(), 3u);
        seen.insert(offered.begin(), offered.end());
    }
    // Finding the last entry, mineRadius, shows that the draw reaches the end of the list.
    EXPECT_EQ(seen, std::set<UpgradeType>(types.begin(), types.end())) << "the last card too";
}

TEST(UpgradeOffers, TwoOffersInARowReturnTheSameListWithNewContents)
{
    using enum UpgradeType;
    OfferGame game;
    UpgradeSettingsSO area = Area({turretBuilt, turretRadius, turretRate, turretUpgrade});

    bool rightMin = false;
    const auto& first = area.GetUpgrades(UpgradeMode::turret, rightMin);
    // Copied out before the second call, because first refers to the list that this call refills.
    const std::vector<UpgradeType> firstTypes = TypesOf(first);
    SaveFile::instance().SetUpgrade(turretBuilt);
    const auto& second = area.GetUpgrades(UpgradeMode::turret, rightMin);

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(firstTypes, std::vector<UpgradeType>{turretBuilt});
    EXPECT_EQ(second.size(), 3u);
}

// ---- the container's content ----

TEST(UpgradesContainerContent, RefusesAnAreaItDoesNotKnowAndSettingsThatAreNotThere)
{
    struct Row
    {
        const char* name;
        // JSON text, pasted unchanged as the value of _upgrades in bad.json.
        std::string upgrades;
        std::vector<std::string> errorParts;
    };
    for (const Row& row : {
             Row{"an unknown area",
                 R"({"hero": "asset:cards"})",
                 {"field \"_upgrades.hero\"", "unknown upgrade area (known areas: player, car, mine, electro, "
                                              "agroFence, turret, engineer, soldier, allyGirl)"}},
             Row{"null settings", R"({"mine": null})", {"field \"_upgrades.mine\"", "a reference \"asset:<path>\""}},
             Row{"an asset of another type",
                 R"({"mine": "asset:container"})",
                 {"field \"_upgrades.mine\"", "a reference to an asset of type UpgradeSettingsSO"}},
             Row{"an array",
                 R"(["asset:cards"])",
                 {"field \"_upgrades\"", "an object from upgrade area names to \"asset:<path>\" card settings"}},
         })
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        // cards.json and container.json are loadable targets of the right and the wrong type, so
        // what gets a row refused is its value of _upgrades.
        content.Write("assets/cards.json", R"({"type": "UpgradeSettingsSO", "settings": []})");
        content.Write("assets/container.json", R"({"type": "UpgradesContainerSO", "_upgrades": {}})");
        content.Write("assets/bad.json", R"({"type": "UpgradesContainerSO", "_upgrades": )" + row.upgrades + "}");
        GameHarness game(OwnContent(content));

        const auto loaded = game.assets().Load<Scriptables::UpgradesContainerSO>("bad");

        EXPECT_EQ(loaded.asset, nullptr) << "the container is refused";
        // A refusal gives one error that holds the field, the reason and the file together; the
        // ASSERT also protects front() below.
        ASSERT_EQ(loaded.errors.size(), 1u);
        for (const std::string& part : row.errorParts)
        {
            EXPECT_NE(loaded.errors.front().find(part), std::string::npos) << loaded.errors.front();
        }
        EXPECT_NE(loaded.errors.front().find("assets/bad.json"), std::string::npos) << loaded.errors.front();
    }
}

} // namespace
