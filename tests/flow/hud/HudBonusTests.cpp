/*
 * Checks the radar, the coin count and the health bars by changing their input and stepping 0.1 s
 * frames until the display should have caught up. RadarGame and BarGame write the JSON templates
 * and hand out the live components; the tests then compare positions, texts, fills and alpha with
 * values worked out from the durations. The save file, the time scale and the hero bar's instance
 * are shared state, so switches are set before a template is instantiated and the time scale is
 * put back afterwards.
 */
#include "building/bonuses/BonusTestSupport.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/CharacterHealthBarController.h"
#include "flow/MoneyController.h"
#include "flow/PlayerHealthBarAnimationController.h"
#include "flow/Radar.h"
#include "simulation/BonusComponents.h"
#include "simulation/state/MoneySO.h"
#include "simulation/state/SaveFile.h"

#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{

// ---- the radar ----

TEST(RadarPlayerDot, MapsTheHerosPlaceAroundTheBaseOntoTheRadar)
{
    struct Row
    {
        const char* name;
        glm::vec3 offset;
        glm::vec2 expected;
    };
    // 20 m from the base on the edge of a radar 100 units across its radius.
    for (const Row& row :
         {Row{"on the base", {0, 0, 0}, {0, 0}}, Row{"straight above the base: the centre, not NaN", {0, 5, 0}, {0, 0}},
          Row{"world +z is radar right", {0, 0, 10}, {50, 0}}, Row{"world +x is radar down", {10, 0, 0}, {0, -50}},
          Row{"at the edge", {0, 0, -20}, {-100, 0}}, Row{"twice as far sits on the edge", {-40, 0, 0}, {0, 100}},
          Row{"a slant", {3, 0, 4}, {20, -15}}})
    {
        SCOPED_TRACE(row.name);
        // The scale is 100 / 20 = 5 units a metre, with x taken from world z and y from minus
        // world x. The slant (3, 0, 4) gives (4 * 5, -3 * 5) = (20, -15). At 40 m the plain result
        // would be 200 units, which is shortened to the radius of 100. Height plays no part.
        const glm::vec2 dot = Radar::PlayerDotPosition(row.offset, 20.0f, 100.0f);
        EXPECT_NEAR(dot.x, row.expected.x, 1e-4f);
        EXPECT_NEAR(dot.y, row.expected.y, 1e-4f);
    }
}

// Just the two top corners have a marker, and both travel to Centre at the origin. The tests rely
// on the order of _dots: dots()[0] is TopLeft.
constexpr const char* kRadarTemplate = R"({"name": "Radar", "components": [{"type": "RectTransform"},
    {"type": "Radar", "_radarRadius": 100, "_playerBaseRadius": 20, "_playerDot": "#Player",
     "_dots": [{"type": "TopLeft", "dot": "#TopLeft", "target": "#Centre"},
               {"type": "TopRight", "dot": "#TopRight", "target": "#Centre"}]}],
  "children": [
    {"name": "Player", "components": [{"type": "RectTransform"}]},
    {"name": "Centre", "components": [{"type": "RectTransform", "_anchoredPosition": [0, 0]}]},
    {"name": "TopLeft", "components": [{"type": "RectTransform", "_anchoredPosition": [-90, 90]}]},
    {"name": "TopRight", "components": [{"type": "RectTransform", "_anchoredPosition": [90, 90]}]}]})";

// Holds a combat game with one radar in it. root and radar point at objects that belong to the
// scene, so they are good only while combat lives.
class RadarGame
{
public:
    explicit RadarGame(bool radarSwitch)
    {
        // Set before the template is instantiated, because the tests read whether the radar is
        // shown right after construction, without stepping a frame.
        SaveFile::instance().radar = radarSwitch;
        combat.content.Write("templates/radar.json", kRadarTemplate);
        root = Engine::Instantiate(Engine::TemplateRef("radar"));
        // The ASSERT macros return from the function they stand in and cannot be used in a
        // constructor, hence EXPECT.
        EXPECT_NE(root, nullptr);
        radar = root->GetComponent<Radar>();
    }

    // The name has to be that of a direct child with a RectTransform; the result of the lookup is
    // dereferenced unchecked.
    Engine::RectTransform& Dot(const char* name)
    {
        return *root->transform().Find(name)->gameObject().GetComponent<Engine::RectTransform>();
    }
    bool Shown(const char* name) { return root->transform().Find(name)->gameObject().activeSelf(); }

    CombatGame combat;
    Engine::GameObject* root = nullptr;
    Radar* radar = nullptr;
};

TEST(RadarSetWave, MovesACornersMarkerInOverTheSubwaveLessASecondOnceAtATime)
{
    RadarGame game(true);
    EXPECT_TRUE(game.root->activeSelf());
    EXPECT_FALSE(game.Shown("TopRight")) << "markers are hidden until a subwave comes";

    game.radar->SetWave(EnemySpawnerPosition::TopRight, 3.0f); // 2 s of travel
    EXPECT_TRUE(game.Shown("TopRight"));
    // Ten frames are 1 s, half of the journey. The loose bounds below leave the easing open and
    // just require that the marker is somewhere on its way.
    game.combat.game.StepFrames(10);
    const glm::vec2 halfWay = game.Dot("TopRight").anchoredPosition();
    EXPECT_LT(halfWay.x, 90.0f);
    EXPECT_GT(halfWay.x, 0.0f);

    // A second spawn from the same corner while it travels changes nothing.
    game.radar->SetWave(EnemySpawnerPosition::TopRight, 30.0f);
    // Together with the ten frames before, this makes 2.1 s. Had the second call taken over, the
    // marker would have 29 s to travel and would still be shown.
    game.combat.game.StepFrames(11);
    EXPECT_FALSE(game.Shown("TopRight")) << "it arrived after the first call's 2 s and hid";
    EXPECT_EQ(game.Dot("TopRight").anchoredPosition(), glm::vec2(0.0f));

    // The next subwave starts it again from its corner.
    game.radar->SetWave(EnemySpawnerPosition::TopRight, 3.0f);
    // No frame has run since the call, so SetWave itself has to put the marker back in its corner.
    EXPECT_EQ(game.Dot("TopRight").anchoredPosition(), glm::vec2(90.0f, 90.0f));
}

TEST(RadarSetWave, ASecondOrLessEndsAtOnceAndACornerWithoutAMarkerIsIgnored)
{
    // Less one second these leave 0, -0.5 and -1 s of travel. The marker has to be at the centre
    // and hidden when SetWave returns, since no frame is stepped.
    for (const float seconds : {1.0f, 0.5f, 0.0f})
    {
        SCOPED_TRACE(seconds);
        RadarGame game(true);
        game.radar->SetWave(EnemySpawnerPosition::TopLeft, seconds);
        EXPECT_FALSE(game.Shown("TopLeft"));
        EXPECT_EQ(game.Dot("TopLeft").anchoredPosition(), glm::vec2(0.0f));
        EXPECT_FALSE(game.radar->dots()[0].moving);
        // The template has no BottomLeft entry. The call must neither fail nor bring up another
        // corner's marker instead.
        game.radar->SetWave(EnemySpawnerPosition::BottomLeft, 5.0f);
        EXPECT_FALSE(game.Shown("TopRight"));
    }
}

TEST(RadarSetWave, WithTheSwitchOffTheRadarStaysHiddenWhileItsMarkersStillMove)
{
    RadarGame game(false);
    EXPECT_FALSE(game.root->activeSelf());
    game.radar->SetWave(EnemySpawnerPosition::TopLeft, 3.0f);
    game.combat.game.StepFrames(10);
    // The movement goes on under an inactive root, so it cannot hang on the radar object being
    // active.
    EXPECT_TRUE(game.radar->dots()[0].moving);
    EXPECT_LT(game.Dot("TopLeft").anchoredPosition().y, 90.0f);
}

// ---- the coin display ----

TEST(MoneyController, CountsUpToTheNewValueOverASecondOfRealTime)
{
    CombatGame combat;
    combat.content.Write("templates/coins.json", R"({"name": "Coins", "components": [
        {"type": "Text"}, {"type": "MoneyController", "_animation": true, "_text": "#", "_money": "asset:coins"}]})");
    // The template refers to the same asset, so a value set through this pointer is what the
    // controller displays.
    MoneySO* money = combat.game.assets().Load<MoneySO>("coins").asset;
    ASSERT_NE(money, nullptr);
    // Set before the display exists: its first frame then shows 10 straight away instead of
    // counting up to it.
    money->SetValue(10);
    Engine::GameObject* coins = Engine::Instantiate(Engine::TemplateRef("coins"));
    ASSERT_NE(coins, nullptr);
    const Engine::Text& text = *coins->GetComponent<Engine::Text>();
    combat.game.StepFrames(1);
    EXPECT_EQ(text.text(), "10");

    money->SetValue(25);
    Engine::Time::SetTimeScale(0.0f); // the count runs on real time
    std::vector<int> shown;
    // Nine frames cover 0.9 s of the count, and the two after the loop carry it past the full
    // second.
    for (int frame = 0; frame < 9; ++frame)
    {
        combat.game.StepFrames(1);
        shown.push_back(std::stoi(text.text()));
    }
    std::set<int> between;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        EXPECT_TRUE(i == 0 || shown[i] >= shown[i - 1]) << "frame " << i << ": the count only goes up";
        // Only values strictly between the ends count, 11 to 24. The set drops a number shown in
        // several frames, so a display that jumps from 10 to 25 leaves it empty.
        if (shown[i] > 10 && shown[i] < 25)
        {
            between.insert(shown[i]);
        }
    }
    EXPECT_GE(between.size(), 5u) << "the count shows the values between during the second";
    combat.game.StepFrames(2);
    EXPECT_EQ(text.text(), "25");
    // The scale is static and would otherwise stay at 0 for whatever runs next in this process.
    Engine::Time::SetTimeScale(1.0f);
}

// ---- health bars ----

constexpr const char* kBarTemplate = R"({"name": "Bar", "components": [
    {"type": "CharacterHealthBarController", "whiteFill": "#White", "greenFill": "#Green", "animationController": "#"},
    {"type": "CharacterHealthBarAnimationController", "whiteFill": "#White", "greenFill": "#Green"}],
  "children": [{"name": "White", "components": [{"type": "Image"}]},
               {"name": "Green", "components": [{"type": "Image"}]}]})";

// The hero's bar has no white back fill, and its animation controller works on a CanvasGroup,
// through which the whole bar can fade.
constexpr const char* kHeroBarTemplate = R"({"name": "HeroBar", "components": [
    {"type": "CharacterHealthBarController", "greenFill": "#Green", "animationController": "#"},
    {"type": "PlayerHealthBarAnimationController", "greenFill": "#Green", "_group": "#"}, {"type": "CanvasGroup"}],
  "children": [{"name": "Green", "components": [{"type": "Image"}]}]})";

// Writes both bar templates once, so that a test can make either bar by its template name.
class BarGame
{
public:
    BarGame()
    {
        bonuses.combat.content.WriteAll(
            {{"templates/bar.json", kBarTemplate}, {"templates/hero_bar.json", kHeroBarTemplate}});
    }

    // The bar returned belongs to the scene, not to the caller. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    CharacterHealthBarController& Make(const char* path)
    {
        Engine::GameObject* object = Engine::Instantiate(Engine::TemplateRef(path));
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<CharacterHealthBarController>();
    }
    // Reads the image of the child named part, as a share from 0 to 1 and not in health points.
    static float Fill(CharacterHealthBarController& bar, const char* part)
    {
        return bar.transform().Find(part)->gameObject().GetComponent<Engine::Image>()->fillAmount();
    }

    BonusGame bonuses;
};

TEST(CharacterHealthBar, ShowsHealthBetweenNothingAndTheMaximum)
{
    struct Row
    {
        const char* name;
        float damage;
        float heal;
        float shown;
    };
    // Each row starts at 200 and first loses 100. A hit of 150 then stops at 0 rather than -50,
    // which is why a heal of 50 shows 50 and not 0. In the last row 90 + 500 is held at 200.
    for (const Row& row : {Row{"a hit beyond what is left shows 0", 150.0f, 0.0f, 0.0f},
                           Row{"then a heal of 50 shows 50", 150.0f, 50.0f, 50.0f},
                           Row{"a heal beyond the maximum shows the maximum", 10.0f, 500.0f, 200.0f}})
    {
        SCOPED_TRACE(row.name);
        BarGame game;
        CharacterHealthBarController& bar = game.Make("bar");
        bar.Initialize(200.0f);
        bar.TakeDamage(100.0f);
        bar.TakeDamage(row.damage);
        if (row.heal > 0.0f)
        {
            bar.Heal(row.heal);
        }
        EXPECT_FLOAT_EQ(bar.currentHealth(), row.shown);
        game.bonuses.combat.game.StepFrames(10); // the back fill takes 0.9 s
        // Both fills have to settle on the same share: 0, 50 / 200 = 0.25 and 1 for the three
        // rows.
        EXPECT_NEAR(BarGame::Fill(bar, "Green"), row.shown / 200.0f, 1e-4f);
        EXPECT_NEAR(BarGame::Fill(bar, "White"), row.shown / 200.0f, 1e-4f);
    }
}

TEST(CharacterHealthBar, TheBackFillTrailsTheFrontOneAndBothEndAtTheNewestValue)
{
    BarGame game;
    CharacterHealthBarController& bar = game.Make("bar");
    bar.Initialize(100.0f);
    bar.TakeDamage(50.0f);
    game.bonuses.combat.game.StepFrames(1);
    // The second hit lands while the first is still being animated. Health goes 100, 50, 20, so
    // both fills have to turn to 0.2 instead of finishing at 0.5.
    bar.TakeDamage(30.0f);
    game.bonuses.combat.game.StepFrames(3);
    EXPECT_NEAR(BarGame::Fill(bar, "Green"), 0.2f, 1e-4f) << "the front fill is there after 0.3 s";
    EXPECT_GT(BarGame::Fill(bar, "White"), 0.3f) << "the back one trails";
    // Nine frames have now passed since the second hit, the 0.9 s the back fill needs.
    game.bonuses.combat.game.StepFrames(6);
    EXPECT_NEAR(BarGame::Fill(bar, "White"), 0.2f, 1e-4f);
}

TEST(HeroHealthBar, OffersHealingAtTheThresholdAndTakesTheOfferBackAboveIt)
{
    BarGame game;
    CharacterHealthBarController& bar = game.Make("hero_bar");
    bar.Initialize(100.0f);
    game.bonuses.combat.game.StepFrames(1);
    ASSERT_EQ(CharacterHealthBarController::instance.Get(), &bar);
    EXPECT_FALSE(game.bonuses.Shown("Heal"));

    bar.TakeDamage(70.0f); // exactly 30 % of the maximum
    game.bonuses.combat.game.StepFrames(1);
    EXPECT_TRUE(game.bonuses.Shown("Heal")) << "at or below the share";
    bar.Heal(1.0f);
    game.bonuses.combat.game.StepFrames(1);
    EXPECT_FALSE(game.bonuses.Shown("Heal")) << "one point above it";

    // While a heal bonus runs the bar offers nothing until it is full.
    bar.TakeDamage(20.0f);
    game.bonuses.combat.game.StepFrames(1);
    // 31 - 20 leaves 11, below the threshold, so the offer is back and can be tapped. The missing
    // health is then 100 - 11 = 89.
    game.bonuses.Tap("Heal");
    ASSERT_TRUE(game.bonuses.Grant());
    game.bonuses.combat.game.StepFrames(2);
    EXPECT_TRUE(bar.isBonusHealing());
    EXPECT_FALSE(game.bonuses.Shown("Heal"));
    const auto* heal =
        game.bonuses.combat.entities().TryGet<SharedECS::Components::HealBonusData>(game.bonuses.hero.entity);
    ASSERT_NE(heal, nullptr);
    EXPECT_FLOAT_EQ(heal->healthToRestore, 89.0f) << "the missing health the bar shows";
    // Exactly the missing 89 fills the bar to 100, and a full bar is what ends the bonus state.
    bar.Heal(89.0f);
    game.bonuses.combat.game.StepFrames(1);
    EXPECT_FALSE(bar.isBonusHealing());
}

TEST(HeroHealthBar, ShowsOnEveryChangeAndHidesTwoSecondsAfterTheLast)
{
    BarGame game;
    CharacterHealthBarController& bar = game.Make("hero_bar");
    bar.Initialize(100.0f);
    game.bonuses.combat.game.StepFrames(1);
    auto* animation = bar.gameObject().GetComponent<PlayerHealthBarAnimationController>();
    EXPECT_EQ(animation->alpha(), 0.0f) << "hidden until a change";

    // Four hits 1 s apart span 4 s. A timer that was not restarted would run out in the middle of
    // the loop.
    for (int hit = 0; hit < 4; ++hit)
    {
        bar.TakeDamage(1.0f);
        game.bonuses.combat.game.StepFrames(10);
        EXPECT_EQ(animation->alpha(), 1.0f) << "hit " << hit << ": each change restarts the 2 s";
    }
    // The last hit is now 2.0 s old and the bar is still opaque. Four more frames make 2.4 s, just
    // past the 2 s wait and the 0.3 s fade.
    game.bonuses.combat.game.StepFrames(10);
    EXPECT_EQ(animation->alpha(), 1.0f);
    game.bonuses.combat.game.StepFrames(4);
    EXPECT_EQ(animation->alpha(), 0.0f) << "faded out 0.3 s after the 2 s";
}

TEST(HeroHealthBar, TheHerosBarIsForgottenWhenItIsDestroyed)
{
    BarGame game;
    CharacterHealthBarController& bar = game.Make("hero_bar");
    game.bonuses.combat.game.StepFrames(1);
    ASSERT_EQ(CharacterHealthBarController::instance.Get(), &bar);
    Engine::Destroy(&bar.gameObject());
    // The references are read one frame after Destroy. From here on bar must not be used, only the
    // two global references.
    game.bonuses.combat.game.StepFrames(1);
    EXPECT_EQ(CharacterHealthBarController::instance.Get(), nullptr);
    EXPECT_EQ(HealBonus::heroBar.Get(), nullptr);
}

} // namespace
