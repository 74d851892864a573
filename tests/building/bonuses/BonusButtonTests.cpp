/*
 * Takes bonus offers through to their rewards with BonusGame: Show puts a button up with a
 * countdown, Tap asks for an advertisement, and Grant or Refuse ends that advertisement, so the
 * calls have to come in that order. A frame lasts 0.1 s, which turns the frame counts into
 * seconds. Time limits are usually approached to just short of the end and then passed by a frame,
 * so that rounding in the summed frame times cannot decide the result. Rewards are then looked up
 * in the scene or the entity world.
 */
#include "BonusTestSupport.h"

#include "building/NukeDrop.h"
#include "building/NukePoints.h"
#include "engine/core/Time.h"
#include "simulation/BonusComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;

TEST(BonusManagerSetUp, HidesEveryButtonAndItselfUntilTheStartTap)
{
    BonusGame bonuses;
    // The fixture has already switched its own manager on, so a fresh copy is needed to see the
    // state before the start tap.
    Engine::GameObject* second = Engine::Instantiate(Engine::TemplateRef("bonuses"));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->activeSelf());
    for (const char* button : {"Magnet", "Nuke", "Heal"})
    {
        SCOPED_TRACE(button);
        // activeSelf is the button's own flag. activeInHierarchy would be false here merely
        // because the parent is hidden, and would prove nothing about the button.
        EXPECT_FALSE(second->transform().Find(button)->gameObject().activeSelf());
    }
}

TEST(BonusManagerShow, ShowsTheButtonOfTheFirstEntryOfTheOfferedType)
{
    struct Row
    {
        const char* name;
        BonusType type;
        bool magnetShown;
        bool nukeShown;
    };
    // The template's third entry is also a magnet but points at the Nuke button, so picking the
    // last match instead of the first would show Nuke in the magnet row.
    for (const Row& row : {Row{"magnet: the first magnet entry, not the later one", BonusType::magnet, true, false},
                           Row{"nuke", BonusType::nuke, false, true},
                           Row{"a type without an entry is ignored", BonusType::freeze, false, false}})
    {
        SCOPED_TRACE(row.name);
        BonusGame bonuses;
        bonuses.manager->Show(bonuses.Offer(row.type), 4.0f);
        EXPECT_EQ(bonuses.Shown("Magnet"), row.magnetShown);
        EXPECT_EQ(bonuses.Shown("Nuke"), row.nukeShown);
        // The heal entry is authored with the type nuke as well, but outside the _bonuses list, so
        // a nuke offer must not bring it up.
        EXPECT_FALSE(bonuses.Shown("Heal"));
    }
}

TEST(BonusButton, CountsDownOnGameTimeShowingWhatIsLeftAndHidesAtZero)
{
    BonusGame bonuses;
    bonuses.manager->Show(bonuses.Offer(BonusType::magnet), 2.0f);
    // 10 frames are 1 s of the 2 s, which leaves half the fill.
    bonuses.combat.game.StepFrames(10);
    EXPECT_NEAR(bonuses.Fill("Magnet"), 0.5f, 1e-4f);

    Engine::Time::SetTimeScale(0.0f);
    // 30 frames would be 3 s, well over the 1 s left, so a countdown that ignored the time scale
    // would have hidden the button.
    bonuses.combat.game.StepFrames(30);
    EXPECT_NEAR(bonuses.Fill("Magnet"), 0.5f, 1e-4f) << "a pause holds the countdown";
    EXPECT_TRUE(bonuses.Shown("Magnet"));

    Engine::Time::SetTimeScale(1.0f);
    // 1.9 s are gone after these frames and 2.1 s after the next two.
    bonuses.combat.game.StepFrames(9);
    EXPECT_TRUE(bonuses.Shown("Magnet"));
    bonuses.combat.game.StepFrames(2);
    EXPECT_FALSE(bonuses.Shown("Magnet"));

    // A second offer restarts it from its own countdown.
    bonuses.manager->Show(bonuses.Offer(BonusType::magnet), 4.0f);
    bonuses.combat.game.StepFrames(10);
    EXPECT_NEAR(bonuses.Fill("Magnet"), 0.75f, 1e-4f);
}

TEST(BonusButton, AnOfferOfNoTimeShowsAnEmptyFillAndHides)
{
    BonusGame bonuses;
    // A zero countdown is also a zero divisor for the fill. The exact comparison with 0 below
    // would fail on a NaN.
    bonuses.manager->Show(bonuses.Offer(BonusType::magnet), 0.0f);
    bonuses.combat.game.StepFrames(1);
    EXPECT_FALSE(bonuses.Shown("Magnet"));
    EXPECT_EQ(bonuses.Fill("Magnet"), 0.0f);
}

TEST(BonusButton, ATapLogsTheEventAndAsksForTheAdvertisementThatNotGrantedGivesNothing)
{
    BonusGame bonuses;
    SharedECS::LevelLink::Current().PlayedLayout()->SpawnManager()->SetCurrentSubwaveForTests(4);
    // ElementsAre compares the whole list in order, so calls recorded during set-up must not be in
    // it.
    bonuses.combat.game.sdk().mediation.calls.clear();
    bonuses.manager->Show(bonuses.Offer(BonusType::magnet), 2.0f);
    bonuses.Tap("Magnet");

    EXPECT_THAT(bonuses.combat.game.sdk().mediation.calls,
                ElementsAre("LoadAd(Rewarded)", "ShowAd(Rewarded, Magnet_rv)"));
    ASSERT_EQ(bonuses.combat.Count("Magnet_rv"), 1);
    EXPECT_TRUE(bonuses.Shown("Magnet")) << "the button stays up while the advertisement runs";

    ASSERT_TRUE(bonuses.Refuse());
    EXPECT_FALSE(bonuses.Magnet());
    // 1.5 s of the 2 s offer; the six frames further down bring it to 2.1 s.
    bonuses.combat.game.StepFrames(15);
    EXPECT_TRUE(bonuses.Shown("Magnet")) << "it goes on counting down";
    bonuses.combat.game.StepFrames(6);
    EXPECT_FALSE(bonuses.Shown("Magnet"));
    EXPECT_FALSE(bonuses.Magnet());
}

TEST(MagnetBonus, PullsTheCoinsForFifteenSecondsOfRealTimeThroughAPause)
{
    BonusGame bonuses;
    bonuses.manager->Show(bonuses.Offer(BonusType::magnet), 10.0f);
    bonuses.Tap("Magnet");
    ASSERT_TRUE(bonuses.Grant());
    EXPECT_FALSE(bonuses.Shown("Magnet")) << "the reward hides the button";
    EXPECT_TRUE(bonuses.Magnet());

    // With the scale at 0 game time stands still, so only real time can end the magnet: 14.9 s
    // after 149 frames, 15.1 s after two more.
    Engine::Time::SetTimeScale(0.0f);
    bonuses.combat.game.StepFrames(149);
    EXPECT_TRUE(bonuses.Magnet());
    bonuses.combat.game.StepFrames(2);
    EXPECT_FALSE(bonuses.Magnet());
}

TEST(MagnetBonus, ASecondGrantLastsItsFullTimeAndANewLevelEndsTheMagnet)
{
    BonusGame bonuses;
    // ASSERT_TRUE returns from the function it stands in, so the lambda has to return void, and a
    // failure there leaves the lambda but not the test.
    auto grant = [&bonuses]
    {
        bonuses.manager->Show(bonuses.Offer(BonusType::magnet), 30.0f);
        bonuses.Tap("Magnet");
        ASSERT_TRUE(bonuses.Grant());
    };
    grant();
    bonuses.combat.game.StepFrames(100); // 10 s
    grant();
    // The first grant would end at 15 s and the second, made at 10 s, at 25 s. The checks fall at
    // 16 s and at 25.1 s.
    bonuses.combat.game.StepFrames(60); // 16 s: the first grant's time is over
    EXPECT_TRUE(bonuses.Magnet()) << "the second advertisement's 15 s are not cut short";
    bonuses.combat.game.StepFrames(91);
    EXPECT_FALSE(bonuses.Magnet());

    grant();
    ASSERT_TRUE(bonuses.Magnet());
    // The magnet flag sits on the CollectiblesSystem in the world, not on the button, so it
    // outlives a level unless a waking manager clears it.
    ASSERT_NE(Engine::Instantiate(Engine::TemplateRef("bonuses")), nullptr); // the next level's manager wakes
    EXPECT_FALSE(bonuses.Magnet()) << "a level starts without the last one's magnet";
}

TEST(BonusManagerSetInteractable, SwitchesTheTimedButtonsAndLeavesTheHealButtonUsable)
{
    BonusGame bonuses;
    bonuses.manager->SetInteractable(false);
    EXPECT_FALSE(bonuses.Button<Engine::Button>("Magnet").interactable());
    EXPECT_FALSE(bonuses.Button<Engine::Button>("Nuke").interactable());
    EXPECT_TRUE(bonuses.Button<Engine::Button>("Heal").interactable());
    bonuses.manager->SetInteractable(true);
    EXPECT_TRUE(bonuses.Button<Engine::Button>("Magnet").interactable());
    EXPECT_TRUE(bonuses.Button<Engine::Button>("Nuke").interactable());
}

TEST(HealBonus, NeverCountsDownAndItsRewardPutsTheHealingOnTheHero)
{
    BonusGame bonuses;
    bonuses.manager->ShowHeal();
    // 10 s, twice the healTime of 5: that value is the length of the healing and not a countdown
    // for the button.
    bonuses.combat.game.StepFrames(100);
    EXPECT_TRUE(bonuses.Shown("Heal"));

    bonuses.Tap("Heal");
    ASSERT_TRUE(bonuses.Grant());
    EXPECT_FALSE(bonuses.Shown("Heal"));
    bonuses.combat.game.StepFrames(1);
    const auto* heal = bonuses.combat.entities().TryGet<SharedECS::Components::HealBonusData>(bonuses.hero.entity);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->time, 5.0f) << "the heal offer's time";
    EXPECT_EQ(heal->healthToRestore, 0.0f) << "no hero bar: nothing shown as missing";
}

TEST(NukeBonus, DropsTheNukeOverALandingPointAndWithoutOneDropsNothing)
{
    BonusGame bonuses;
    auto grant = [&bonuses]
    {
        bonuses.manager->Show(bonuses.Offer(BonusType::nuke), 10.0f);
        bonuses.Tap("Nuke");
        ASSERT_TRUE(bonuses.Grant());
    };
    // The scene has no NukePoints yet, so the reward is granted but ends in one logged error and
    // no drop.
    grant();
    EXPECT_EQ(bonuses.combat.game.ErrorsContaining("no nuke landing point"), 1);
    EXPECT_EQ(Engine::SceneManager::activeScene().FindObjectOfType<NukeDrop>(), nullptr);

    Engine::GameObject* level = Engine::SceneManager::activeScene().CreateGameObject("NukePoints");
    Engine::GameObject* point = Engine::SceneManager::activeScene().CreateGameObject("Point");
    point->transform().SetPosition({3.0f, 14.0f, -2.0f});
    // Kept inactive until the points are set, so that the component does not become active with an
    // empty list.
    level->SetActive(false);
    NukePoints* points = level->AddComponent<NukePoints>();
    points->SetPointsForTests({&point->transform()});
    level->SetActive(true);
    grant();
    const NukeDrop* drop = Engine::SceneManager::activeScene().FindObjectOfType<NukeDrop>();
    ASSERT_NE(drop, nullptr);
    const glm::vec3 at = drop->transform().position();
    // No frame has run since the grant, so the drop has not started to move and the positions can
    // be compared exactly. With a single point there is also only one place to choose.
    EXPECT_EQ(at, glm::vec3(3.0f, 14.0f, -2.0f));
}

} // namespace
