/*
 * Checks what a shop zone shows and how many coins it takes while its levels are paid for, after
 * they sell out, and when the same shop is sold elsewhere. Every test builds a fresh ShopGame,
 * readies the hero, places the zone, then sets contacts by hand and steps frames. The Enter frame
 * pays nothing and each Stay frame after it moves one coin until the zone is sold out, so expected
 * texts and purse values can be counted in frames. Results are read back from the zone's text and
 * bar, the money and the saved shop level.
 */
#include "ShopTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Engine::EventState;

// A zone that pays a coin every frame the hero stands in it, with nothing to wait for.
ShopGame& StandingZone(ShopGame& shops, int coins = 20)
{
    // Readying the hero also sets game time running again, so it comes before the zone's first
    // frame. The zone is placed untouched: no coin moves until the test calls EnterAndStand.
    shops.MakeReadyHero();
    shops.PlaceZone();
    shops.money->SetValue(coins);
    return shops;
}

TEST(ShopZoneDisplay, TheLastLevelShowsItsPriceAsPaidAndTheZoneTakesNothingMore)
{
    ShopGame shops({{"templates/zone.json", ZoneTemplate({})}});
    StandingZone(shops);
    EXPECT_EQ(shops.Text(), "0/3");
    EXPECT_FLOAT_EQ(shops.Fill(), 0.0f);
    shops.EnterAndStand();

    // The prices are 3 and 5. Three Stay frames pay the first level and the text starts over at
    // 0/5; five more pay the second, leaving 20 - 3 - 5 = 12 coins.
    shops.game.StepFrames(3);
    EXPECT_EQ(shops.Level(), 1);
    EXPECT_EQ(shops.Text(), "0/5");
    EXPECT_EQ(shops.controller->GetNextRemaining(), 5);

    shops.game.StepFrames(5);
    EXPECT_EQ(shops.Level(), 2);
    EXPECT_EQ(shops.Text(), "5/5");
    EXPECT_FLOAT_EQ(shops.Fill(), 1.0f);
    EXPECT_EQ(shops.controller->GetNextRemaining(), -1);
    EXPECT_EQ(shops.money->value(), 12);

    shops.game.StepFrames(5);
    EXPECT_EQ(shops.money->value(), 12) << "a sold-out zone takes no coins";
    EXPECT_TRUE(shops.controller->InTrigger()) << "it still serves the hero who stands in it";
    EXPECT_EQ(shops.Text(), "5/5");

    // A purchase asked for once sold out (a reward arriving late) sells nothing.
    shops.controller->Upgrade(shops.zoneData());
    // The shop notes the saved level before the purchase raises it, so two sales read 0 and 1. A
    // third sale would append a 2.
    EXPECT_EQ(shops.shop->levelsSeen, (std::vector<int>{0, 1}));
    EXPECT_EQ(shops.Level(), 2);
    EXPECT_EQ(shops.Text(), "5/5");
}

TEST(ShopZoneDisplay, TheFillBarFollowsEveryChangeOfItsFillAfterAQuietSpell)
{
    ShopGame shops({{"templates/zone.json", ZoneTemplate({})}});
    StandingZone(shops);
    Engine::Transform& bar = shops.Object("Canvas/Fill/Bar").transform();
    // The bar's width is its fill, down to the sliver an empty bar keeps.
    const auto expectShown = [&](const char* when)
    {
        // The position keeps the left edge still while the bar shrinks: a width of 0.25 puts the
        // centre at -0.375, and the edge stays at -0.375 - 0.125 = -0.5.
        const float width = std::max(shops.Fill(), 0.001f);
        EXPECT_FLOAT_EQ(bar.localScale().x, width) << when;
        EXPECT_FLOAT_EQ(bar.localPosition().x, -0.5f * (1.0f - width)) << when;
    };
    shops.game.StepFrames(10);
    expectShown("after ten frames without a change");

    // The hero pays coin by coin: the fill moves, frame after frame, and the bar with it.
    shops.EnterAndStand();
    // Eight coins cover both prices, 3 + 5, so the loop also crosses the restart after the first
    // purchase and ends sold out.
    for (int frame = 0; frame < 8; ++frame)
    {
        shops.game.StepFrames(1);
        expectShown(("paying, frame " + std::to_string(frame)).c_str());
    }
    // An empty bar matches an empty fill too, so without this check the loop would pass on a zone
    // that took nothing.
    EXPECT_GT(shops.Fill(), 0.0f) << "the zone took coins";

    // Quiet again, then a fill set from outside the zone's own flow.
    shops.Leave();
    shops.game.StepFrames(10);
    shops.Find<Engine::Image>("Canvas/Fill")->SetFillAmount(0.25f);
    shops.game.StepFrames(1);
    expectShown("a fill set after a quiet spell");
}

TEST(ShopZoneDisplay, AZoneShowsTheSavedLevelBeforeItsFirstFrameWithNothingPaid)
{
    struct Row
    {
        const char* name;
        int savedLevel;
        std::string text;
        float fill;
        int remaining;
    };
    const Row rows[] = {
        {"a new attempt", 0, "0/3", 0.0f, 3},
        {"one level bought", 1, "0/5", 0.0f, 5},
        {"both levels bought", 2, "5/5", 1.0f, -1},
        {"far past the table (another zone sold the same shop)", 6, "5/5", 1.0f, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShopGame shops({{"templates/zone.json", ZoneTemplate({})}});
        shops.MakeReadyHero();
        // SetShopLevel takes no number; each call raises the saved level by one. It must run
        // before PlaceZone, because the text is checked with no sale made in the zone.
        for (int level = 0; level < row.savedLevel; ++level)
        {
            SaveFile::instance().gameData.SetShopLevel(UpgradeMode::soldier);
        }
        shops.PlaceZone();
        shops.money->SetValue(20);

        EXPECT_EQ(shops.Text(), row.text);
        EXPECT_FLOAT_EQ(shops.Fill(), row.fill);
        EXPECT_EQ(shops.controller->GetNextRemaining(), row.remaining);

        shops.EnterAndStand();
        shops.game.StepFrames(2);
        // Two Stay frames take two coins, 20 to 18, unless the remaining price is -1, the mark of
        // a sold-out zone.
        EXPECT_EQ(shops.money->value(), row.remaining < 0 ? 20 : 18);
    }
}

TEST(ShopZoneDisplay, ASaleOfTheSameShopElsewhereIsSeenAtTheNextLookup)
{
    ShopGame shops({{"templates/zone.json", ZoneTemplate({})}});
    StandingZone(shops);
    shops.EnterAndStand();
    shops.game.StepFrames(4);
    EXPECT_EQ(shops.Level(), 1);
    EXPECT_EQ(shops.Text(), "1/5");

    // Another zone selling soldiers buys the last level.
    SaveFile::instance().gameData.SetShopLevel(UpgradeMode::soldier);

    // No frame has run since the other sale, so the lookup itself has to notice the new saved
    // level. Until then 4 of the 5 coins were still due.
    EXPECT_EQ(shops.controller->GetNextRemaining(), -1);
    shops.game.StepFrames(3);
    EXPECT_EQ(shops.money->value(), 16) << "the zone is sold out and takes no more";
    shops.controller->Upgrade(shops.zoneData());
    EXPECT_EQ(shops.shop->levelsSeen, std::vector<int>{0});
    EXPECT_EQ(shops.Level(), 2);
}

TEST(ShopZonePricing, TheRemotePricingKeyPicksTheTableAndAnUnknownKeyTakesKeyZero)
{
    struct Row
    {
        const char* name;
        int pricing;
        std::string firstText;
        std::string afterFirstPurchase;
    };
    const Row rows[] = {
        {"key 0", 0, "0/3", "0/5"},
        {"key 2: one level of 4", 2, "0/4", "4/4"},
        {"no table has key 9: key 0", 9, "0/3", "0/5"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShopGame shops({{"templates/zone.json", ZoneTemplate({})}});
        // Set before the zone is placed, since its first text already depends on the key.
        SaveFile::instance().upgradepricing = row.pricing;
        StandingZone(shops);
        EXPECT_EQ(shops.Text(), row.firstText);

        shops.EnterAndStand();
        // At one coin a frame, the table of key 2 needs four frames for its price of 4; key 0,
        // which also serves key 9, needs three.
        shops.game.StepFrames(row.pricing == 2 ? 4 : 3);
        EXPECT_EQ(shops.Level(), 1);
        EXPECT_EQ(shops.Text(), row.afterFirstPurchase);
    }
}

} // namespace
