/*
 * Runs a combat scene to check when the revive offer may appear, what it does to time, the
 * joystick and the hero, and how it ends. The first tests drive the overlay directly through
 * Show(). The others go through ReviveGame, where the hero's health is emptied, the damage
 * handling makes the offer in the next frame, and the overlay's buttons or the mediation fake
 * answer it. Outcomes are read from the overlay, the hero's entity and health bar, and the
 * recorded analytics events. The overlay, the joystick and the time scale are reached through
 * static access, and each table row builds its own game.
 */
#include "CombatTestSupport.h"

#include "engine/core/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "flow/Joystick.h"
#include "flow/LevelManager.h"
#include "flow/ReviveOverlay.h"
#include "sdk/MediationSdk.h"
#include "sdk/TamberAds.h"
#include "simulation/DamageSystem.h"
#include "simulation/EnemySpawnManager.h"

#include "harness/RegisteredSystems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{

using ::testing::ElementsAre;

// Each row after the first breaks one condition and leaves the rest met, so a wrong answer points
// at a single condition.
TEST(ReviveOverlay, OffersOnlyWhileNoOfferIsUpTheLevelIsOpenAndTheHeroIsReady)
{
    enum class State
    {
        Playing,
        OfferUp,
        LevelDecided,
        HeroNotReady,
        NoLevelController,
    };
    struct Row
    {
        const char* name;
        State state;
        bool canShow;
    };
    for (const Row& row : {
             Row{"playing with a ready hero", State::Playing, true},
             Row{"an offer is up", State::OfferUp, false},
             Row{"the level is decided", State::LevelDecided, false},
             Row{"the hero is not ready", State::HeroNotReady, false},
             Row{"no level controller", State::NoLevelController, false},
         })
    {
        SCOPED_TRACE(row.name);
        CombatGame combat;
        combat.AddReviveOverlay();
        UI::ReviveOverlay* overlay = UI::ReviveOverlay::instance.Get();
        ASSERT_NE(overlay, nullptr) << "the overlay registers itself when it wakes";
        // Leaving out this one call is the whole setup of the "not ready" row; every other row
        // gets a ready hero before its state is applied.
        if (row.state != State::HeroNotReady)
        {
            combat.MakeReadyHero();
        }
        switch (row.state)
        {
        case State::OfferUp:
            overlay->Show();
            break;
        case State::LevelDecided:
            combat.manager().OnLose(false);
            break;
        case State::NoLevelController:
            // No frame is stepped before the check, so CanShow() has to notice the missing
            // controller at once.
            Engine::Destroy(&combat.manager().gameObject());
            break;
        default:
            break;
        }

        EXPECT_EQ(overlay->CanShow(), row.canShow);
    }
}

TEST(ReviveOverlay, ShowingStopsTheGameAndTakesTheJoystickAway)
{
    CombatGame combat;
    combat.AddReviveOverlay();
    combat.MakeReadyHero();
    UI::ReviveOverlay* overlay = UI::ReviveOverlay::instance.Get();
    std::vector<bool> joystick;
    // Recording each change, not just the final state, lets the test also catch a joystick that is
    // switched twice.
    Joystick::instance->OnSetActive.Add([&joystick](bool active) { joystick.push_back(active); });
    ASSERT_FALSE(overlay->showing());

    overlay->Show();

    EXPECT_TRUE(overlay->showing());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // Exactly one change is expected, and it is to inactive.
    EXPECT_EQ(joystick, std::vector<bool>{false});
    EXPECT_FALSE(Joystick::instance->gameObject().activeSelf());

    Engine::Destroy(&overlay->gameObject());
    EXPECT_EQ(UI::ReviveOverlay::instance.Get(), nullptr) << "cleared when destroyed";
}

// The hero may fall in the frame the level is decided (the base goes too): the offer still up then goes with
// the decision, so the end panel under it takes taps, time runs again and the joystick stays away.
TEST(ReviveOverlay, AnOfferStillUpWhenTheLevelIsDecidedGoes)
{
    for (const bool won : {false, true})
    {
        SCOPED_TRACE(won ? "won" : "lost");
        CombatGame combat;
        combat.AddReviveOverlay();
        combat.MakeReadyHero();
        UI::ReviveOverlay* overlay = UI::ReviveOverlay::instance.Get();
        overlay->Show();
        // Time must be shown to stand still first, otherwise the 1.0 expected after the decision
        // would prove nothing.
        ASSERT_EQ(Engine::Time::timeScale(), 0.0f);

        if (won)
            combat.manager().OnWin();
        else
            combat.manager().OnLose(false);

        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(overlay->CanShow()) << "no offer once the level is decided";
        // This differs from a decline, which switches the joystick back on when it closes the
        // offer.
        EXPECT_FALSE(Joystick::instance->gameObject().activeSelf());
        // The flag is read only after some frames because showing outlasts the closing of the
        // offer by a moment.
        combat.game.StepFrames(10);
        EXPECT_FALSE(overlay->showing());
    }
}

// ---- the offer played out on a fake clock ----

// The combat scene with the damage system, the authored overlay and a ready hero, in frames of 0.1 s, with the
// advertisement suite up. It counts the offers made (the frames in which `showing` comes on).
class ReviveGame
{
public:
    // The mediation fake is marked initialized before the ad suite starts. The overlay must be
    // added before its instance is read. The subwave set here is the "wave" value the Revive event
    // reports later, and the call log is emptied last so that it holds only what a test causes.
    ReviveGame()
    {
        combat.game.sdk().mediation.initialized = true;
        TamberAds::Initialize();
        AddAsRegistered<SharedECS::Systems::DamageSystem>(combat.game.world().LateSimulationGroup());
        combat.AddReviveOverlay();
        overlay = UI::ReviveOverlay::instance.Get();
        hero = combat.MakeReadyHero();
        combat.manager().Level()->SpawnManager()->SetCurrentSubwaveForTests(4);
        combat.game.sdk().mediation.calls.clear();
    }

    // Real seconds of play in frames of `frameSeconds`.
    void Wait(float seconds, float frameSeconds = kCombatFrameSeconds)
    {
        // The small tolerance absorbs rounding in the summed frame times: Wait(1.0f) in frames of
        // 0.1 s should step ten frames, and a sum landing just under 1.0 must not add an eleventh.
        for (float waited = 0.0f; waited < seconds - 1e-4f; waited += frameSeconds)
        {
            combat.game.StepFrame(frameSeconds);
            // Counts the change from hidden to showing, so an offer that stays up for many frames
            // counts once. Offers are noticed only here, after a frame, which is why tests pass
            // time through Wait() and not by stepping the game themselves.
            offers += overlay->showing() && !_wasShowing ? 1 : 0;
            _wasShowing = overlay->showing();
        }
    }
    // The hero's health runs out; the damage handling sees it in the next frame.
    void Die(int health = 0)
    {
        // The value may be below zero, as a blow stronger than the remaining health would leave
        // it.
        combat.Kill(hero.entity, health);
        Wait(kCombatFrameSeconds);
    }
    // The revive button, then the advertisement runs to its end.
    void Revive()
    {
        Click("Revive");
        // Checking the result makes a click that requested no advertisement fail here, close to
        // its cause.
        EXPECT_TRUE(combat.game.sdk().mediation.FinishAd(Sdk::AdOutcome::Completed)) << "a rewarded ad was asked for";
    }
    void Decline() { Click("NoThanks"); }
    void Click(const char* button)
    {
        // The handler is invoked directly, without going through the canvas group, so a click
        // works even while the overlay is still fading in, as it is right after Die().
        overlay->transform().Find(button)->gameObject().GetComponent<Engine::Button>()->onClick.Invoke();
    }
    bool HeroAlive() { return combat.entities().Exists(hero.entity); }
    // Reads the component from the hero's entity, so it is meant for moments when HeroAlive()
    // holds.
    SharedECS::Components::HealthData Health()
    {
        return combat.entities().Get<SharedECS::Components::HealthData>(hero.entity);
    }

    CombatGame combat;
    UI::ReviveOverlay* overlay = nullptr;
    Character hero;
    int offers = 0;

private:
    // The state after the previous frame of Wait(), kept across calls so that an offer spanning
    // two waits is not counted twice.
    bool _wasShowing = false;
};

// Each play is a script of deaths, answers and waits. A loss should be reported once as LevelFail
// and once as KilledPoint, so both are compared with the same number.
TEST(ReviveRules, ADeclineIsFinalAndAReviveProtectsForFiveRealSeconds)
{
    struct Row
    {
        const char* name;
        std::function<void(ReviveGame&)> play;
        // Expected:
        bool heroAlive;
        int offers;
        int losses;
    };
    const std::vector<Row> rows{
        {"declined: the hero dies once showing clears",
         [](ReviveGame& g)
         {
             g.Die();
             g.Decline();
         },
         false, 1, 1},
        {"died again 4 s after a revive: no offer, the level is lost",
         [](ReviveGame& g)
         {
             g.Die();
             g.Revive();
             // Four seconds is inside the five protected ones, so the second death brings no offer
             // and the count stays at 1.
             g.Wait(4.0f);
             g.Die();
         },
         false, 1, 1},
        {"died again 6 s after a revive: the offer is made again",
         [](ReviveGame& g)
         {
             g.Die();
             g.Revive();
             g.Wait(6.0f);
             g.Die();
         },
         true, 2, 0},
        {"died twice more, each time after 5 s: offered every time",
         [](ReviveGame& g)
         {
             g.Die();
             g.Revive();
             // Both waits outlast the five seconds, so this row shows that a second revive does
             // not use up the right to a third offer.
             g.Wait(5.5f);
             g.Die();
             g.Revive();
             g.Wait(5.5f);
             g.Die();
         },
         true, 3, 0},
        {"the level is decided: no offer",
         [](ReviveGame& g)
         {
             // The win comes before the death, so the hero dies with no offer and no loss is
             // reported for a level already won.
             g.combat.manager().OnWin();
             g.Die();
         },
         false, 0, 0},
        {"the offer is left unanswered: the hero stays",
         [](ReviveGame& g)
         {
             g.Die();
             // Twenty seconds is far beyond the 4 s the bar takes to empty, so an offer that ended
             // by itself would show up here.
             g.Wait(20.0f);
         },
         true, 1, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ReviveGame game;

        row.play(game);
        // Leaves room for the tenth of a second before showing clears and for the death that
        // follows it.
        game.Wait(1.0f);

        EXPECT_EQ(game.HeroAlive(), row.heroAlive);
        EXPECT_EQ(game.offers, row.offers);
        EXPECT_EQ(game.combat.Count("LevelFail"), row.losses);
        EXPECT_EQ(game.combat.Count("KilledPoint"), row.losses) << "a loss by the hero's death";
    }
}

TEST(ReviveRules, ShowingClearsATenthOfASecondAfterTheOfferCloses)
{
    ReviveGame game;
    game.Die();
    ASSERT_TRUE(game.overlay->showing());
    std::vector<bool> joystick;
    // Attached after the offer is up, so the list holds only what the decline causes.
    Joystick::instance->OnSetActive.Add([&joystick](bool active) { joystick.push_back(active); });

    game.Decline();

    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "time runs again at once";
    EXPECT_EQ(joystick, std::vector<bool>{true});
    EXPECT_FALSE(game.overlay->CanShow()) << "declined: no further offer";
    // A frame of 0.05 s instead of the usual 0.1 s gives a sample inside the delay. Two such
    // frames reach its end.
    game.Wait(0.05f, 0.05f);
    EXPECT_TRUE(game.overlay->showing()) << "0.05 s after the close";
    EXPECT_TRUE(game.HeroAlive()) << "kept while showing";
    game.Wait(0.05f, 0.05f);
    EXPECT_FALSE(game.overlay->showing()) << "0.1 s after the close";
    // The hero was kept while showing was set, so one more frame lets the damage handling run with
    // it cleared.
    game.Wait(0.05f, 0.05f);
    EXPECT_FALSE(game.HeroAlive()) << "then the hero dies";
}

TEST(ReviveRules, ARevivedHeroAtMinusThirtyOfAHundredIsHealedByAHundredAndThirty)
{
    ReviveGame game;
    game.Die(-30);

    game.Revive();

    // The heal covers the distance from the current health up to the full value: 100 - (-30) =
    // 130.
    EXPECT_EQ(game.hero.bar->healed, std::vector<float>{130.0f}) << "the bar clamps to its maximum itself";
    // Read before any further frame, so the health must be restored as the advertisement
    // completes.
    EXPECT_EQ(game.Health().health, 100) << "at once, so the damage handling never sees the revived hero dead";
    EXPECT_EQ(game.Health().startHealth, 100);
    EXPECT_THAT(game.combat.game.sdk().mediation.calls, ElementsAre("LoadAd(Rewarded)", "ShowAd(Rewarded, Revive)"));
    const auto revive = std::find_if(game.combat.analytics.events.begin(), game.combat.analytics.events.end(),
                                     [](const RecordedEvent& event) { return event.name == "Revive"; });
    // Stops the test before a missing event's iterator is dereferenced.
    ASSERT_NE(revive, game.combat.analytics.events.end());
    EXPECT_EQ(revive->parameters, (Engine::ParamMap{{"level_analytics", 1}, {"wave", 4}}));
    EXPECT_FALSE(revive->isUserAcquisition);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    game.Wait(1.0f);
    EXPECT_TRUE(game.HeroAlive());
    EXPECT_EQ(game.combat.Count("Revive"), 1);
}

TEST(ReviveRules, AnAdvertisementThatIsNotGrantedLeavesTheOfferUp)
{
    // Closing the advertisement early and failing to play it are expected to have the same result:
    // no heal, no event, and time still stopped.
    for (const Sdk::AdOutcome outcome : {Sdk::AdOutcome::Closed, Sdk::AdOutcome::Failed})
    {
        SCOPED_TRACE(Engine::EnumName(outcome));
        ReviveGame game;
        game.Die();

        game.Click("Revive");
        ASSERT_TRUE(game.combat.game.sdk().mediation.FinishAd(outcome));
        game.Wait(1.0f);

        EXPECT_TRUE(game.overlay->showing());
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(game.HeroAlive());
        EXPECT_TRUE(game.hero.bar->healed.empty());
        EXPECT_EQ(game.combat.Count("Revive"), 0);
    }
}

// Times are counted from the end of the frame in which the offer is made. The waits add up to 0.2,
// 0.3, 1.9, 2.9, 3.5 and 8.5 s, and the bar should then read 1 - t / 4, for example 1 - 1.9 / 4 =
// 0.525.
TEST(ReviveOverlay, TheBarRunsDownOnRealTimeTheDeclineButtonGrowsInLateAndTheOfferWaits)
{
    ReviveGame game;
    Engine::CanvasGroup* group = game.overlay->gameObject().GetComponent<Engine::CanvasGroup>();
    Engine::Image* bar = game.overlay->transform().Find("Bar")->gameObject().GetComponent<Engine::Image>();
    Engine::Transform& noThanks = *game.overlay->transform().Find("NoThanks");
    // Both flags must be on for the overlay to count as taking input.
    const auto takesInput = [group] { return group->interactable() && group->blocksRaycasts(); };

    // The offer is made by the damage handling, after this frame's tweens: its animations run from the next.
    game.Die();
    EXPECT_EQ(noThanks.localScale(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    game.Wait(0.2f);
    EXPECT_FALSE(takesInput()) << "not while it fades in";
    game.Wait(0.1f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(takesInput()) << "once it has faded in";
    EXPECT_NEAR(bar->fillAmount(), 0.925f, 1e-4f) << "linear over 4 s, while game time stands still";
    game.Wait(1.6f);
    EXPECT_NEAR(bar->fillAmount(), 0.525f, 1e-4f);
    game.Wait(1.0f); // 2.9 s after the offer
    EXPECT_EQ(noThanks.localScale(), glm::vec3(0.0f)) << "the decline button waits 3 s";
    // This reaches 3.5 s, just past the 3.4 s at which the button's wait and growth are both over.
    game.Wait(0.6f);
    EXPECT_EQ(noThanks.localScale(), glm::vec3(1.0f)) << "and grows in over 0.4 s";
    EXPECT_TRUE(game.overlay->declineShown());
    game.Wait(5.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_TRUE(game.overlay->showing()) << "an empty bar decides nothing";
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);

    game.Decline();
    // The two fades are not mirror images: input is off during the fade in, yet stays on during
    // the fade out until alpha reaches 0.
    game.Wait(0.2f);
    EXPECT_TRUE(takesInput()) << "until it has faded out";
    game.Wait(0.1f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(takesInput());
}

} // namespace
