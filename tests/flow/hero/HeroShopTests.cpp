/*
 * Drives the hero shop through the whole game scene and checks what the player sees, what reaches
 * the save and what the mediation SDK was asked for. Each test writes its own content, builds a
 * ShopGame on it, and puts any save state it needs into SaveFile before StartAndSettle, because
 * the shop's pages are built and centred there. Pages are then changed by CentrePage or a real
 * swipe, and buttons are mostly pressed through injected taps. An unlock runs from Choose through
 * the recorded advertisement request to FinishAd, which delivers the outcome; a change of hero is
 * settled when the shop closes.
 */
#include "HeroShopTestSupport.h"

#include "flow/StartScreen.h"

#include <gtest/gtest.h>

namespace
{

using Sdk::AdOutcome;

// Requests compares whole strings, so both constants must match the recorded call exactly, format
// and placement included; a difference in spacing would count as 0 requests.
constexpr const char* kUnlockAd = "ShowAd(Rewarded, shopUnlock)";
constexpr const char* kChangeHeroAd = "ShowAd(Interstitial, ChangeHero)";

std::vector<std::string> PageHeroes(ShopGame& game)
{
    std::vector<std::string> names;
    for (const Engine::Ref<ShopPanel>& panel : game.shop().panels())
    {
        names.push_back(panel && panel->Data() != nullptr ? panel->Data()->name : "<none>");
    }
    return names;
}

TEST(HeroShopSetUp, BuildsAPagePerHeroInOrderAndCentresTheSelectedOne)
{
    struct Row
    {
        const char* name;
        HeroType selected;
        // Index into the pages in catalogue order, expected of both the shop and its list: roller
        // is the second entry, so 1.
        int centred;
        const char* shownName;
    };
    for (const Row& row :
         {Row{"the first hero", HeroType::soldier, 0, "A"}, Row{"a later hero", HeroType::roller, 1, "B"},
          Row{"a hero with no page: the first, the save left alone", HeroType::dino, 0, "A"}})
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteShopContent(content);
        ShopGame game(content);
        // Has to come before StartAndSettle, which centres the page from this value. The dino is
        // not in the catalogue, so page 0 is centred while the save must still say dino
        // afterwards.
        SaveFile::instance().selectedHero = row.selected;
        game.StartAndSettle();

        EXPECT_EQ(PageHeroes(game), (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(game.list().pageCount(), 3);
        EXPECT_EQ(game.shop().selected(), row.centred);
        EXPECT_EQ(game.list().currentPage(), row.centred);
        EXPECT_EQ(game.Name(), row.shownName);
        EXPECT_EQ(SaveFile::instance().selectedHero, row.selected);
        EXPECT_EQ(game.ShopY(), ShopController::kClosedY) << "the shop waits off screen";
        // Each page holds its hero's menu model under the model point.
        const ShopPanel* second = game.shop().panels()[1].Get();
        // An ASSERT leaves the whole test, not just this row, and so keeps the next line from
        // going through a null panel.
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second->transform().Find("Point/MenuB"), nullptr);
    }
}

// The rule under test is strict: a locked hero can be chosen only when the zone is greater than
// its levelOpen. For B (2), zone 2 shows Choose without taking taps and zone 3 takes them; for C
// (4), zone 1 does not and zone 9 does. Play and Choose are expected to exclude each other in
// every row.
TEST(HeroShopControls, PlayForAnUnlockedHeroChooseForALockedOneFromThePassedZoneOn)
{
    struct Row
    {
        const char* name;
        int page;
        int zone;
        bool play;
        bool choose;
        bool chooseTakesTaps;
    };
    // B opens after zone 2, C after zone 4; A is always unlocked.
    for (const Row& row :
         {Row{"unlocked hero", 0, 1, true, false, false}, Row{"locked, the zone it opens at", 1, 2, false, true, false},
          Row{"locked, one zone past it", 1, 3, false, true, true},
          Row{"locked, far before it", 2, 1, false, true, false}, Row{"locked, well past it", 2, 9, false, true, true}})
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteShopContent(content);
        ShopGame game(content);
        SaveFile::instance().analyticLevel = row.zone;
        game.StartAndSettle();

        game.CentrePage(row.page);

        EXPECT_EQ(game.shop().selected(), row.page);
        EXPECT_EQ(game.Shown("HUD/HeroShop/Screen/Play"), row.play);
        EXPECT_EQ(game.Shown("HUD/HeroShop/Screen/Choose"), row.choose);
        // The unlocked row expects Choose to be hidden, so whether it would take taps is not
        // checked there.
        if (row.choose)
        {
            EXPECT_EQ(game.choose().interactable(), row.chooseTakesTaps);
        }
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty error list.
        EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
    }
}

TEST(HeroShopOpening, TheShopComesUpInPlaceOfTheStartScreenAndGoesBackOffScreen)
{
    TestContent content;
    WriteShopContent(content);
    ShopGame game(content);
    game.StartAndSettle();

    // TapObject steps just two frames, one for down and one for up, so the screen has to be at
    // exactly 0 by then, although the time scale is 0.
    game.TapObject("HUD/HeroShop/Open");

    EXPECT_EQ(game.ShopY(), 0.0f);
    EXPECT_TRUE(game.Shown("HUD/HeroShop/Bg"));
    EXPECT_FALSE(game.Shown("HUD/HeroShop/Open"));
    EXPECT_FALSE(game.Shown("HUD/StartScreen"));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the tap on the shop button is not the start tap";
    EXPECT_FALSE(game.Object("HUD/Joystick").activeSelf());

    // Back and Play both carry the CloseShop action. Hero A is still centred here, so this close
    // involves no change of hero.
    game.TapObject("HUD/HeroShop/Screen/Back");

    EXPECT_EQ(game.ShopY(), ShopController::kClosedY);
    EXPECT_FALSE(game.Shown("HUD/HeroShop/Bg"));
    EXPECT_TRUE(game.Shown("HUD/HeroShop/Open"));
    EXPECT_TRUE(game.Shown("HUD/StartScreen"));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

TEST(HeroShopUnlock, TheRewardUnlocksTheHeroOnShowWhenTheOfferWasTakenWithoutSelectingIt)
{
    TestContent content;
    WriteShopContent(content);
    ShopGame game(content);
    // Zone 9 is past B's 2, so Choose takes the tap below.
    SaveFile::instance().analyticLevel = 9;
    game.StartAndSettle();
    game.TapObject("HUD/HeroShop/Open");
    game.CentrePage(1);
    // Drops the requests recorded during set-up, so the count after the tap belongs to the tap
    // alone.
    game.game.sdk().mediation.calls.clear();

    game.TapObject("HUD/HeroShop/Screen/Choose");
    ASSERT_EQ(game.Requests(kUnlockAd), 1);
    // The player moves on to C while the advertisement plays; the reward is still B's.
    game.CentrePage(2);
    ASSERT_TRUE(game.game.sdk().mediation.FinishAd(AdOutcome::Completed));

    EXPECT_TRUE(Unlocked(HeroType::roller));
    EXPECT_FALSE(Unlocked(HeroType::skater));
    EXPECT_EQ(SaveFile::instance().selectedHero, HeroType::soldier) << "unlocked, not selected";
    // Read back from disk, which shows that the unlock was written out and not merely held in
    // memory.
    const nlohmann::ordered_json saved = game.SavedFile();
    EXPECT_TRUE(UnlockedIn(saved, HeroType::roller)) << saved["openedHeroes"].dump();
    EXPECT_EQ(saved["selectedHero"], static_cast<int>(HeroType::soldier));
    EXPECT_TRUE(game.Shown("HUD/HeroShop/Screen/Choose")) << "C, on show, is still locked";

    // Back on B, the controls have to reflect the unlock that arrived while another page was
    // centred.
    game.CentrePage(1);
    EXPECT_TRUE(game.Shown("HUD/HeroShop/Screen/Play"));
    EXPECT_FALSE(game.Shown("HUD/HeroShop/Screen/Choose"));

    // A second reward for the same hero does not list it twice.
    game.shop().OnAdFinish(HeroType::roller);
    EXPECT_EQ(std::count(SaveFile::instance().openedHeroes.begin(), SaveFile::instance().openedHeroes.end(),
                         HeroType::roller),
              1);
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

TEST(HeroShopUnlock, AnAdvertisementClosedEarlyOrFailedUnlocksNothing)
{
    for (const AdOutcome outcome : {AdOutcome::Closed, AdOutcome::Failed})
    {
        SCOPED_TRACE(static_cast<int>(outcome));
        TestContent content;
        WriteShopContent(content);
        ShopGame game(content);
        SaveFile::instance().analyticLevel = 9;
        game.StartAndSettle();
        game.TapObject("HUD/HeroShop/Open");
        game.CentrePage(1);

        game.TapObject("HUD/HeroShop/Screen/Choose");
        ASSERT_TRUE(game.game.sdk().mediation.FinishAd(outcome));
        // Extra frames, so that an unlock arriving shortly after the outcome would be caught as
        // well.
        game.game.StepFrames(2);

        EXPECT_FALSE(Unlocked(HeroType::roller));
        EXPECT_TRUE(game.Shown("HUD/HeroShop/Screen/Choose"));
        EXPECT_FALSE(game.Shown("HUD/HeroShop/Screen/Play"));
    }
}

TEST(HeroShopUnlock, ARewardThatComesAfterTheStartTapRemovedTheShopStillUnlocks)
{
    TestContent content;
    WriteShopContent(content);
    ShopGame game(content);
    SaveFile::instance().analyticLevel = 9;
    game.StartAndSettle();
    game.CentrePage(1);
    // Called directly because the shop stays closed: opening it would hide the start screen, which
    // has to receive the tap that removes the shop.
    game.shop().Choose();
    // A Ref turns false once its object is destroyed, so it can be tested after the removal, when
    // looking the path up again would record a failure.
    const Engine::Ref<Engine::GameObject> shop(&game.Object("HUD/HeroShop"));
    game.TapScreen();
    // Without this the rest would prove nothing, as the reward would still find a living shop.
    ASSERT_FALSE(shop);

    ASSERT_TRUE(game.game.sdk().mediation.FinishAd(AdOutcome::Completed));

    EXPECT_TRUE(Unlocked(HeroType::roller));
    EXPECT_EQ(SaveFile::instance().selectedHero, HeroType::soldier);
    const nlohmann::ordered_json saved = game.SavedFile();
    EXPECT_TRUE(UnlockedIn(saved, HeroType::roller)) << saved["openedHeroes"].dump();
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

// At zone 2 B's Choose is visible but not interactable, so the tap lands on the button and must
// still leave no request behind.
TEST(HeroShopUnlock, AChooseControlThatTakesNoTapsAsksForNothing)
{
    TestContent content;
    WriteShopContent(content);
    ShopGame game(content);
    SaveFile::instance().analyticLevel = 2; // B opens after zone 2
    game.StartAndSettle();
    game.TapObject("HUD/HeroShop/Open");
    game.CentrePage(1);
    game.game.sdk().mediation.calls.clear();

    game.TapObject("HUD/HeroShop/Screen/Choose");

    EXPECT_EQ(game.Requests(kUnlockAd), 0);
}

TEST(HeroShopClosing, AnotherUnlockedHeroIsSelectedSavedPutInTheSceneAndFollowedByAnInterstitial)
{
    TestContent content;
    WriteShopContent(content);
    ShopGame game(content);
    // Unlocks B up front, so closing on its page can select it without an advertisement for the
    // unlock.
    SaveFile::instance().openedHeroes.push_back(HeroType::roller);
    game.StartAndSettle();
    ASSERT_NE(game.HeroObject(), nullptr);
    ASSERT_EQ(game.HeroObject()->name(), "HeroA");
    game.TapObject("HUD/HeroShop/Open");
    game.CentrePage(1);
    game.game.sdk().mediation.calls.clear();

    game.TapObject("HUD/HeroShop/Screen/Play");
    // Leaves the scene a few frames to replace the hero before its object, entity and position are
    // read.
    game.game.StepFrames(3);

    EXPECT_EQ(SaveFile::instance().selectedHero, HeroType::roller);
    EXPECT_EQ(game.SavedFile()["selectedHero"], static_cast<int>(HeroType::roller));
    ASSERT_NE(game.HeroObject(), nullptr);
    EXPECT_EQ(game.HeroObject()->name(), "HeroB");
    EXPECT_TRUE(game.spawner().initialized());
    // The new hero must stand at the level's spawn point (4, 0, -3), like the first one.
    EXPECT_EQ(game.HeroTranslation(), kSpawnPosition);
    EXPECT_EQ(game.Requests(kChangeHeroAd), 1);
    EXPECT_EQ(game.ShopY(), ShopController::kClosedY);
    EXPECT_TRUE(game.Shown("HUD/StartScreen"));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "still behind the start screen";
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

TEST(HeroShopClosing, TheSelectedOrALockedHeroCentredChangesNothing)
{
    struct Row
    {
        const char* name;
        int page;
    };
    for (const Row& row : {Row{"the selected hero", 0}, Row{"a locked hero", 2}})
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteShopContent(content);
        ShopGame game(content);
        SaveFile::instance().analyticLevel = 9;
        game.StartAndSettle();
        // Kept for comparison: a hero that was respawned, even as the same type, would show up as
        // a different entity.
        const Engine::Entity hero = game.spawner().player();
        game.TapObject("HUD/HeroShop/Open");
        game.CentrePage(row.page);
        game.game.sdk().mediation.calls.clear();
        // Removes any file written so far, so finding one after the close can only mean that
        // closing saved. A file that does not exist is no error here.
        std::filesystem::remove(game.game.dataFolder() / "settings.data");

        // Back is used for both rows because Play is hidden while a locked hero is centred.
        game.TapObject("HUD/HeroShop/Screen/Back");
        game.game.StepFrames(3);

        EXPECT_EQ(SaveFile::instance().selectedHero, HeroType::soldier);
        EXPECT_FALSE(std::filesystem::exists(game.game.dataFolder() / "settings.data")) << "nothing is saved";
        EXPECT_EQ(game.spawner().player(), hero) << "the hero stays";
        EXPECT_EQ(game.Requests(kChangeHeroAd), 0);
        EXPECT_TRUE(game.Shown("HUD/StartScreen"));
        EXPECT_EQ(game.ShopY(), ShopController::kClosedY);
    }
}

TEST(HeroShopAndTheStartTap, ThePlayerOpensTheShopSwipesClosesAndStartsAndTheShopIsGone)
{
    TestContent content;
    WriteShopContent(content);
    ShopGame game(content);
    SaveFile::instance().openedHeroes.push_back(HeroType::skater);
    game.StartAndSettle();
    game.TapObject("HUD/HeroShop/Open");

    // Two swipes to the left, each a finger dragged across half the list.
    const glm::vec2 centre =
        game.Object("HUD/HeroShop/Screen/List").GetComponent<Engine::RectTransform>()->ScreenRect().center();
    for (int swipe = 0; swipe < 2; ++swipe)
    {
        game.game.InjectPointerDown(centre, 1);
        game.game.StepFrames(1);
        // The finger moves 100 a frame for six frames and is released at the same 600 offset, so
        // the list sees a gradual drag. One swipe should advance one page: A to B, then B to C,
        // index 2.
        for (int step = 1; step <= 6; ++step)
        {
            game.game.InjectPointerMove(centre - glm::vec2(100.0f * static_cast<float>(step), 0.0f), 1);
            game.game.StepFrames(1);
        }
        game.game.InjectPointerUp(centre - glm::vec2(600.0f, 0.0f), 1);
        // The same settling time as CentrePage, so the second swipe starts from a list at rest.
        game.game.StepFrames(20);
    }
    ASSERT_EQ(game.shop().selected(), 2);
    EXPECT_EQ(game.Name(), "C");

    game.TapObject("HUD/HeroShop/Screen/Play");
    game.game.StepFrames(3);
    ASSERT_EQ(SaveFile::instance().selectedHero, HeroType::skater);
    ASSERT_NE(game.HeroObject(), nullptr);
    EXPECT_EQ(game.HeroObject()->name(), "HeroC");

    const Engine::Ref<Engine::GameObject> shop(&game.Object("HUD/HeroShop"));
    // Closing the shop brought the start screen back, so this tap reaches it and starts the game,
    // taking the time scale from 0 to 1.
    game.TapScreen();
    game.game.StepFrames(1);

    EXPECT_FALSE(shop) << "the start tap removes the shop";
    EXPECT_FALSE(game.Shown("HUD/StartScreen"));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

} // namespace
