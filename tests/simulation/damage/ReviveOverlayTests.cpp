/*
 * Checks when a revive may be offered and what showing the overlay does to the rest of the game.
 * Each case builds a fresh CombatGame, adds the overlay and then reaches it through its static
 * instance, so the adding has to come before the lookup. The first test varies the state of the
 * game and asks CanShow; the second calls Show and watches the time scale and the joystick.
 */
#include "CombatTestSupport.h"

#include "flow/Joystick.h"
#include "flow/ReviveOverlay.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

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
        // Every other state gets a ready hero, so each refused row differs from the accepted one
        // in a single condition.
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
    // Listening starts after the setup, so the list holds only what Show causes. A repeated
    // notification would fail the comparison too.
    Joystick::instance->OnSetActive.Add([&joystick](bool active) { joystick.push_back(active); });
    ASSERT_FALSE(overlay->showing());

    overlay->Show();

    EXPECT_TRUE(overlay->showing());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(joystick, std::vector<bool>{false});
    EXPECT_FALSE(Joystick::instance->gameObject().activeSelf());

    // No frame runs before the next lookup, so the instance has to be empty at once.
    Engine::Destroy(&overlay->gameObject());
    EXPECT_EQ(UI::ReviveOverlay::instance.Get(), nullptr) << "cleared when destroyed";
}

} // namespace
