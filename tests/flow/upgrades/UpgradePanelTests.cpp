/*
 * Drives the upgrade panel from opening, through a tap on a card, to closing, and checks both what
 * the screen shows and what the save, the entities and the recorded analytics events hold
 * afterwards. The panel tests build an UpgradeGame, call Start to bring the level into play, and
 * open the panel through LevelLink or directly through the UIManager hub. They then step frames by
 * hand, because opening runs on real time while the time scale is 0 and closing runs on game time.
 * Tests that tap a card first step 0.4 s, so that the cards have finished sliding in. The last
 * test uses an empty scene instead, to see the answer when there is no hub.
 */
#include "UpgradeTestSupport.h"

#include "engine/core/EnumNames.h"
#include "simulation/Components.h"
#include "simulation/LevelLink.h"
#include "simulation/WeaponComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

using Characters::CharacterWeapon;
using Characters::MachineGun::FireRateData;
using SharedECS::Components::AimData;

constexpr float kColourTolerance = 1e-5f;

// Compares all four channels, alpha included, so a fade shows up as well as a wrong hue. The
// checks are non-fatal: one call can report several channels, each with its index.
void ExpectColour(glm::vec4 actual, glm::vec4 expected, const std::string& what)
{
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], kColourTolerance) << what << " channel " << i;
    }
}

// Takes its argument by value and returns the sorted copy, so the caller's list keeps its order.
// Sorting both sides makes a comparison ignore which card offers which kind, while duplicates
// still count.
std::vector<UpgradeType> Sorted(std::vector<UpgradeType> types)
{
    std::sort(types.begin(), types.end());
    return types;
}

// Raises the count straight in the save, without a card or a panel, to put a test at a later stage
// of progress.
void RaiseCount(UpgradeType type, int times)
{
    for (int i = 0; i < times; ++i)
    {
        SaveFile::instance().SetUpgrade(type);
    }
}

// The state a running level is in with the panel closed.
void ExpectPlaying(UpgradeGame& game)
{
    EXPECT_FALSE(game.panel().gameObject().activeSelf()) << "the panel is hidden";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "game time runs";
    EXPECT_TRUE(game.joystick().gameObject().activeSelf()) << "the joystick is on";
    EXPECT_TRUE(BonusManager::instance->interactable()) << "the bonus buttons take taps";
}

// ---- opening ----

TEST(UpgradesPanelShow, StopsTheGameAndShowsOneCardPerCardOffered)
{
    struct Row
    {
        const char* name;
        UpgradeMode mode;
        // Runs after Start and before the panel opens, so the counts it raises are already in the
        // save when the cards are chosen.
        std::function<void()> before;
        std::vector<UpgradeType> shown;
    };
    const std::vector<Row> rows{
        {"the hero's three kinds",
         UpgradeMode::player,
         [] {},
         {UpgradeType::fireRate, UpgradeType::shootDistance, UpgradeType::weapon}},
        {"the first turret: its build card alone", UpgradeMode::turret, [] {}, {UpgradeType::turretBuilt}},
        {"four turrets built and upgraded: two cards",
         UpgradeMode::turret,
         []
         {
             // With both counts at 4 the build and upgrade cards are no longer offered, which
             // leaves two of the four turret kinds and so one card to hide.
             RaiseCount(UpgradeType::turretBuilt, 4);
             RaiseCount(UpgradeType::turretUpgrade, 4);
         },
         {UpgradeType::turretRadius, UpgradeType::turretRate}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UpgradeGame game;
        game.Start();
        row.before();
        std::vector<bool> joystickReports;
        game.joystick().OnSetActive.Add([&](bool active) { joystickReports.push_back(active); });

        EXPECT_TRUE(SharedECS::LevelLink::Current().ShowUpgrades(row.mode));

        EXPECT_TRUE(game.panel().gameObject().activeSelf());
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the game stands behind the cards";
        // The whole list is compared, so this also fails if the joystick is switched off twice or
        // flickers back on.
        EXPECT_EQ(joystickReports, std::vector<bool>{false});
        EXPECT_FALSE(BonusManager::instance->interactable()) << "the bonus buttons take no taps";
        const std::vector<UpgradeType> shown = game.ShownTypes();
        EXPECT_EQ(Sorted(shown), Sorted(row.shown));
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE("card " + std::to_string(i));
            // Shown cards fill the panel from index 0: with two kinds offered, cards 0 and 1 are
            // active and card 2 is not.
            const bool expectShown = i < static_cast<int>(row.shown.size());
            EXPECT_EQ(game.card(i).gameObject().activeSelf(), expectShown) << "the first cards show, the rest hide";
            if (expectShown)
            {
                const auto* settings = game.card(i).settings();
                ASSERT_NE(settings, nullptr);
                EXPECT_EQ(game.label(i).text(), settings->GetName());
                ExpectColour(game.picture(i).color(), settings->GetSprite(), "the picture");
            }
        }
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
    }
}

TEST(UpgradesPanelShow, TheHeroCardsShowTheirPicturesAndTheWeaponCardTheNextWeapon)
{
    UpgradeGame game;
    game.Start();

    UIManager::instance->ShowUpgrades(UpgradeMode::player);

    // The hero holds a pistol on the right and nothing on the left: the AK goes to the left hand.
    UpgradeCard* weapon = game.CardOf(UpgradeType::weapon);
    UpgradeCard* range = game.CardOf(UpgradeType::shootDistance);
    UpgradeCard* rate = game.CardOf(UpgradeType::fireRate);
    ASSERT_TRUE(weapon && range && rate);
    // The weapon entry in the hero's settings has no name or sprite of its own. The label and
    // colour checked below are those of the AK entry in the weapon priority list.
    EXPECT_EQ(weapon->settings()->weapon.type, CharacterWeaponType::ak);
    EXPECT_FALSE(weapon->rightMin()) << "the empty left hand is the weaker one";
    const auto labelOf = [&](UpgradeCard* card) { return card->gameObject().transform().Find("Label"); };
    const auto pictureOf = [&](UpgradeCard* card)
    { return card->gameObject().transform().Find("Picture")->gameObject().GetComponent<Engine::Image>()->color(); };
    EXPECT_EQ(labelOf(weapon)->gameObject().GetComponent<Engine::Text>()->text(), "AK");
    EXPECT_EQ(labelOf(range)->gameObject().GetComponent<Engine::Text>()->text(), "RANGE");
    EXPECT_EQ(labelOf(rate)->gameObject().GetComponent<Engine::Text>()->text(), "RATE");
    ExpectColour(pictureOf(weapon), kAkColour, "the AK's picture");
    ExpectColour(pictureOf(range), kRangeColour, "the range card's picture");
    ExpectColour(pictureOf(rate), kRateColour, "the rate card's picture");
}

TEST(UpgradesPanelShow, FadesAndSlidesTheCardsInOnRealTimeWhileTheGameStands)
{
    UpgradeGame game;
    game.Start();
    const double gameTime = Engine::Time::time();

    UIManager::instance->ShowUpgrades(UpgradeMode::player);

    // No frame has been stepped yet, so opening has to set its start values at once. Otherwise the
    // first drawn frame could show the panel already in place.
    ExpectColour(game.background().color(), glm::vec4(0.0f), "the background at the start");
    // The cards' place is at 100, so they start at 100 - 300 = -200.
    EXPECT_FLOAT_EQ(game.group().anchoredPosition().y, kGroupY - UpgradesPanel::kSlideDistance)
        << "the cards start 300 below their place";
    float highest = game.group().anchoredPosition().y;
    // Starts below zero so that the check for a visible fade cannot pass unless a value was really
    // sampled.
    float alphaAtHalf = -1.0f;
    // Eight frames of 0.05 s make the 0.4 s of the opening; frame 3 samples the fade at 0.15 s,
    // where alpha must lie strictly between 0 and 0.8.
    for (int frame = 1; frame <= 8; ++frame)
    {
        game.game.StepFrame(0.05f);
        // The overshoot is gone by the last frame, so the peak has to be collected along the way.
        highest = std::max(highest, game.group().anchoredPosition().y);
        if (frame == 3)
        {
            alphaAtHalf = game.background().color().a;
        }
    }
    EXPECT_GT(alphaAtHalf, 0.0f) << "the background fades in";
    EXPECT_LT(alphaAtHalf, kPanelColour.a);
    ExpectColour(game.background().color(), kPanelColour, "the background after 0.4 s");
    EXPECT_FLOAT_EQ(game.group().anchoredPosition().y, kGroupY) << "the cards are back in their place";
    EXPECT_GT(highest, kGroupY) << "the cards overshoot their place on the way in";
    // Exact equality is intended: with a time scale of 0 the frames must add nothing at all to
    // game time.
    EXPECT_EQ(Engine::Time::time(), gameTime) << "no game time passed";
}

// ---- taking a card ----

TEST(UpgradeCardClick, RaisesTheCountBeforeTheUpgradeReadsIt)
{
    struct Row
    {
        const char* name;
        UpgradeType type;
        // The expected "Type" parameter. For a weapon card it is the weapon, "ak", and not the
        // card's kind.
        std::string reported;
        std::function<void(UpgradeGame&)> expectApplied;
    };
    const std::vector<Row> rows{
        {"range: the hero's aim distances at level 1", UpgradeType::shootDistance, "shootDistance",
         [](UpgradeGame& game)
         {
             // The hero's settings list 8 then 11 for the aim distance and 12 then 15 for the long
             // one. An upgrade applied before the count was raised would still read the first
             // level, 8 and 12.
             const AimData& aim = game.entities().Get<AimData>(game.hero());
             EXPECT_EQ(aim.aimDistance, 11.0f);
             EXPECT_EQ(aim.longDistance, 15.0f);
         }},
        {"fire rate: the hands re-equipped at level 1", UpgradeType::fireRate, "fireRate",
         [](UpgradeGame& game)
         {
             // The pistol's second level, times the hero's factor.
             const Engine::Entity right = game.holder().rightWeapon();
             // 0.25 * 0.5 = 0.125; the 0.5 is fireRateMod in the hero's settings. The exact
             // comparison works because halving a float loses no precision here.
             EXPECT_EQ(game.entities().Get<FireRateData>(right).fireRate, 0.25f * 0.5f);
         }},
        {"weapon: the AK in the weaker, left hand", UpgradeType::weapon, "ak",
         [](UpgradeGame& game)
         {
             const Engine::Entity left = game.holder().leftWeapon();
             EXPECT_EQ(game.entities().Get<CharacterWeapon>(left).selected, CharacterWeaponType::ak);
             EXPECT_EQ(game.entities().Get<FireRateData>(left).fireRate, 0.2f * 0.5f);
             EXPECT_EQ(game.holder().rightType(), CharacterWeaponType::pistol) << "the right hand keeps its pistol";
             // The new weapon must reach the save as well as the hand, or the two would disagree
             // about what the hero holds.
             EXPECT_EQ(SaveFile::instance().gameData.leftHand, CharacterWeaponType::ak);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UpgradeGame game;
        game.Start();
        // Set after Start and before the tap, so the "Level" parameter of the event can be traced
        // to this field.
        SaveFile::instance().analyticLevel = 7;
        UIManager::instance->ShowUpgrades(UpgradeMode::player);
        game.game.StepFrame(0.4f);
        UpgradeCard* card = game.CardOf(row.type);
        ASSERT_NE(card, nullptr);

        game.Tap(*card);

        EXPECT_EQ(SaveFile::instance().GetUpgrade(row.type), 1);
        row.expectApplied(game);
        ASSERT_EQ(game.analytics.events.size(), 1u);
        EXPECT_EQ(game.analytics.events[0].name, "HeroUpgrade");
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ(game.analytics.events[0].parameters,
                  (Engine::ParamMap{{"Level", 7}, {"Type", std::string(row.reported)}}));
        // No frame is stepped after the tap, so play must resume with the click itself and not
        // when the panel has finished closing.
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(game.joystick().gameObject().activeSelf());
        EXPECT_TRUE(BonusManager::instance->interactable());
        EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
    }
}

TEST(UpgradeCardClick, ClosesOnGameTimeAndTakesNoSecondCardWhileClosing)
{
    UpgradeGame game;
    game.Start();
    UIManager::instance->ShowUpgrades(UpgradeMode::player);
    game.game.StepFrame(0.4f);
    UpgradeCard* first = game.CardOf(UpgradeType::fireRate);
    UpgradeCard* second = game.CardOf(UpgradeType::shootDistance);
    ASSERT_TRUE(first && second);

    game.Tap(*first);
    EXPECT_TRUE(game.panel().hiding());
    // This tap lands while the panel is closing. Its two frames of 0.05 s also move the closing
    // forward by 0.1 s.
    game.Tap(*second);

    EXPECT_EQ(SaveFile::instance().GetUpgrade(UpgradeType::fireRate), 1);
    EXPECT_EQ(SaveFile::instance().GetUpgrade(UpgradeType::shootDistance), 0) << "the second tap takes nothing";
    EXPECT_EQ(game.analytics.events.size(), 1u);
    // Counted from the frame of the click, the second tap's 0.1 s and this step make 0.2 s, so the
    // panel is still there. The next step brings it to 0.35 s, past the 0.3 s that closing takes.
    game.game.StepFrame(0.1f);
    EXPECT_TRUE(game.panel().gameObject().activeSelf()) << "the panel is still on its way out";
    game.game.StepFrame(0.15f);
    EXPECT_FALSE(game.panel().gameObject().activeSelf()) << "gone 0.3 s after the click";
    EXPECT_FALSE(game.panel().hiding());
    EXPECT_FLOAT_EQ(game.group().anchoredPosition().y, kGroupY - UpgradesPanel::kSlideDistance)
        << "the cards slid down out of their place";
    ExpectColour(game.background().color(), kPanelColour, "the background keeps its colour");
    ExpectPlaying(game);
}

TEST(UpgradeCardClick, AnAreaWithoutAnEventIsCountedButNotReported)
{
    UpgradeGame game;
    game.Start();
    UIManager::instance->ShowUpgrades(UpgradeMode::engineer);
    game.game.StepFrame(0.4f);
    UpgradeCard* card = game.CardOf(UpgradeType::impulse);
    ASSERT_NE(card, nullptr);

    game.Tap(*card);

    EXPECT_EQ(SaveFile::instance().GetUpgrade(UpgradeType::impulse), 1);
    EXPECT_TRUE(game.analytics.events.empty());
    // The missing event costs one logged error and nothing else: the count is raised and the game
    // runs again.
    EXPECT_EQ(game.game.ErrorsContaining("the area engineer has no analytics event"), 1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// ---- opening with nothing to offer, and again while closing ----

TEST(UpgradesPanelShow, AnAreaWithNothingToOfferOpensNothing)
{
    struct Row
    {
        const char* name;
        UpgradeMode mode;
        const char* error;
    };
    // Two different causes with one outcome: the settings container has no entry for the car,
    // while the soldiers' entry exists but lists no cards.
    for (const Row& row : {Row{"an area without card settings", UpgradeMode::car, "no card settings for the area car"},
                           Row{"an area without cards", UpgradeMode::soldier, "offer nothing now"}})
    {
        SCOPED_TRACE(row.name);
        UpgradeGame game;
        game.Start();
        std::vector<bool> joystickReports;
        game.joystick().OnSetActive.Add([&](bool active) { joystickReports.push_back(active); });

        // True says only that a screen hub took the request, not that a panel opened.
        EXPECT_TRUE(SharedECS::LevelLink::Current().ShowUpgrades(row.mode)) << "the hub is there";
        game.game.StepFrame(0.1f);

        ExpectPlaying(game);
        // The final state alone would miss a joystick switched off and straight back on; the
        // recorded reports would not.
        EXPECT_TRUE(joystickReports.empty()) << "the joystick was never switched off";
        EXPECT_EQ(game.game.errors().size(), 1u);
        EXPECT_EQ(game.game.ErrorsContaining(row.error), 1);
    }
}

TEST(UpgradesPanelShow, OpenedAgainWhileClosingItStaysOpen)
{
    UpgradeGame game;
    game.Start();
    UIManager::instance->ShowUpgrades(UpgradeMode::player);
    game.game.StepFrame(0.4f);
    game.Tap(*game.CardOf(UpgradeType::fireRate));

    UIManager::instance->ShowUpgrades(UpgradeMode::mine);
    // Half a second outlasts both the 0.3 s closing and the 0.4 s opening, so a close left over
    // from the tap would show in the active flag or in hiding().
    game.game.StepFrame(0.5f);

    EXPECT_TRUE(game.panel().gameObject().activeSelf());
    EXPECT_FALSE(game.panel().hiding());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // The same card objects now have to offer the mine kinds in place of the hero's.
    EXPECT_EQ(Sorted(game.ShownTypes()),
              Sorted({UpgradeType::mineDamage, UpgradeType::mineRadius, UpgradeType::mineRefresh}));
    EXPECT_NE(game.CardOf(UpgradeType::mineRadius), nullptr);
}

TEST(LevelLinkShowUpgrades, AnswersFalseWithoutAScreenHub)
{
    GameHarness game;
    // The scene stays empty, so no hub exists; the link must still be callable and answer false.
    game.BuildScene([](Engine::Scene&) {});

    EXPECT_FALSE(SharedECS::LevelLink::Current().ShowUpgrades(UpgradeMode::player));
}

} // namespace
