/*
 * Checks the rewarded offer on a shop zone: its bar, the advertisement it asks for, and the
 * purchase a finished advertisement brings. A test hands the zone to the manager's Offer, which
 * swaps the price display for the offer's and stops the zone taking coins. Stay frames then fill
 * the bar, a full bar asks for an advertisement, and FinishAd delivers the reward. The reward goes
 * through the zone's usual purchase, so the shop, saved level, text and analytics are checked
 * together.
 */
#include "ShopTestSupport.h"

#include "sdk/TamberAds.h"
#include "services/ShopZoneAdManager.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/LevelLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::EventState;
using ::testing::ElementsAre;

// A zone whose offer bar fills in 1 s (ten frames), the ads suite ready to show advertisements, the rewarded
// offer's manager, and a ready hero with 20 coins. These tests put the zone into offer mode by hand, so the
// manager's own choice of a zone stays switched off (its object's updates disabled).
class OfferGame
{
public:
    // The prices given here replace the default table: ShopGame writes a test's files after its
    // own, and both use the path assets/prices.json.
    explicit OfferGame(const char* prices = kPrices, float startWaitTime = 0.0f)
        : shops({{"templates/zone.json", ZoneTemplate({.startWaitTime = startWaitTime, .adWaitTime = 1.0f})},
                 {"assets/prices.json", prices}})
    {
        shops.game.sdk().mediation.initialized = true;
        TamberAds::Initialize();
        manager = Engine::SceneManager::activeScene().CreateGameObject("Offer")->AddComponent<ShopZoneAdManager>();
        // Disabled before MakeReadyHero steps the first frame, so no update of the manager can
        // pick a zone during setup.
        manager->SetEnabled(false);
        shops.MakeReadyHero();
        shops.PlaceZone();
        shops.money->SetValue(20);
    }

    // Counts over the whole call log, which keeps growing, so the number covers every frame since
    // the game was built or the log was last cleared.
    int RewardedShown()
    {
        int shown = 0;
        for (const std::string& call : shops.game.sdk().mediation.calls)
        {
            shown += call == "ShowAd(Rewarded, Upgrade_rv)" ? 1 : 0;
        }
        return shown;
    }

    std::vector<RecordedEvent> OfferEvents() const
    {
        std::vector<RecordedEvent> found;
        for (const RecordedEvent& event : shops.analytics.events)
        {
            if (event.name == "Upgrade_rv")
            {
                found.push_back(event);
            }
        }
        return found;
    }

    ShopGame shops;
    ShopZoneAdManager* manager = nullptr;
};

TEST(ShopZoneOffer, AWatchedAdvertisementBuysTheLevelAndTheCoinsPaidIntoItAreSpent)
{
    OfferGame offer(R"({"type": "PricesSO", "_prices": [{"key": 0, "value": [4, 6]}]})");
    ShopGame& shops = offer.shops;
    // The log is later compared as a whole, so calls made during setup must not remain in it.
    shops.game.sdk().mediation.calls.clear();
    // Gives the wave that the analytics event must report below.
    SharedECS::LevelLink::Current().PlayedLayout()->SpawnManager()->SetCurrentSubwaveForTests(3);
    shops.EnterAndStand();
    shops.game.StepFrames(3);
    ASSERT_EQ(shops.Text(), "3/4");

    offer.manager->Offer(*shops.controller);
    EXPECT_FALSE(shops.Shown("Canvas/Text"));
    EXPECT_FALSE(shops.Shown("Canvas/Fill"));
    EXPECT_TRUE(shops.Shown("Canvas/AdSign"));
    EXPECT_TRUE(shops.Shown("Canvas/AdFill"));
    EXPECT_TRUE(shops.controller->ignoreSystemTimer());

    // The bar gains 0.1 s a frame towards its 1 s, so nine frames leave it short and the tenth
    // shows the advertisement. The purse stays at 20 - 3 = 17 meanwhile.
    shops.game.StepFrames(9);
    EXPECT_EQ(offer.RewardedShown(), 0);
    shops.game.StepFrames(1);
    EXPECT_THAT(shops.game.sdk().mediation.calls, ElementsAre("LoadAd(Rewarded)", "ShowAd(Rewarded, Upgrade_rv)"));
    EXPECT_EQ(shops.money->value(), 17) << "the offer takes no coins";

    ASSERT_TRUE(shops.game.sdk().mediation.FinishAd(Sdk::AdOutcome::Completed));

    // No frame is stepped after FinishAd, so the purchase must be complete by the time that call
    // returns.
    EXPECT_EQ(shops.shop->levelsSeen, std::vector<int>{0});
    EXPECT_EQ(shops.Level(), 1);
    EXPECT_EQ(shops.money->value(), 17) << "the three coins paid are not given back";
    EXPECT_EQ(shops.controller->GetNextRemaining(), 6);
    EXPECT_EQ(shops.Text(), "0/6");
    EXPECT_FLOAT_EQ(shops.Fill(), 0.0f);
    EXPECT_EQ(shops.zoneData().timer, 0.0f);
    ASSERT_EQ(offer.OfferEvents().size(), 1u);
    EXPECT_EQ(offer.OfferEvents()[0].parameters,
              (Engine::ParamMap{{"name_upgrade", std::string("SoldierZone")}, {"level_analytics", 1}, {"wave", 3}}));

    // The manager takes the offer off the zone, which takes coins again.
    EXPECT_EQ(offer.manager->showingAd(), nullptr);
    EXPECT_FALSE(shops.controller->ignoreSystemTimer());
    EXPECT_TRUE(shops.Shown("Canvas/Text"));
    EXPECT_FALSE(shops.Shown("Canvas/AdSign"));
    // The contact is still Stay from before the offer, so coins flow again without a new Enter: 17
    // to 15 in two frames.
    shops.game.StepFrames(2);
    EXPECT_EQ(shops.money->value(), 15);
    EXPECT_EQ(shops.Text(), "2/6");
}

TEST(ShopZoneOffer, TwoRewardsForTheLastLevelBuyItOnce)
{
    OfferGame offer(R"({"type": "PricesSO", "_prices": [{"key": 0, "value": [4]}]})");
    ShopGame& shops = offer.shops;
    offer.manager->Offer(*shops.controller);
    shops.EnterAndStand();

    // The Enter frame adds nothing to the bar, so it is full at the tenth and twentieth Stay
    // frames. The second request goes out while the first advertisement is still unfinished,
    // leaving two rewards to come.
    shops.game.StepFrames(20);
    EXPECT_EQ(offer.RewardedShown(), 2) << "standing on asks again once the bar is full again";
    ASSERT_TRUE(shops.game.sdk().mediation.FinishAd(Sdk::AdOutcome::Completed));
    // The first reward has already sold the only level, so this one must add no purchase, no level
    // and no analytics event.
    ASSERT_TRUE(shops.game.sdk().mediation.FinishAd(Sdk::AdOutcome::Completed));

    EXPECT_EQ(shops.shop->levelsSeen, std::vector<int>{0});
    EXPECT_EQ(shops.Level(), 1);
    EXPECT_EQ(offer.OfferEvents().size(), 1u);
    EXPECT_EQ(shops.Text(), "4/4");
    EXPECT_FLOAT_EQ(shops.Fill(), 1.0f);
    EXPECT_EQ(shops.controller->GetNextRemaining(), -1);
}

TEST(ShopZoneOffer, TheBarFillsWhileTheHeroStandsWithoutWaitingAndDrainsTwiceAsFastWhenNobodyIsThere)
{
    // The start wait of 0.5 s would cost five frames if the offer obeyed it.
    OfferGame offer(kPrices, 0.5f);
    ShopGame& shops = offer.shops;
    offer.manager->Offer(*shops.controller);
    shops.EnterAndStand();

    // Neither the stand-still wait nor a held stick holds the offer up.
    Joystick::instance->pressed = true;
    // Six frames give 0.6 of the bar; with the start wait counted first, only about 0.1 would be
    // there.
    shops.game.StepFrames(6);
    EXPECT_NEAR(shops.AdFill(), 0.6f, 1e-5f);
    EXPECT_TRUE(shops.controller->InTrigger());

    shops.Leave();
    // Draining takes 0.2 a frame, double the filling rate: 0.6 - 2 * 0.2 = 0.2.
    shops.game.StepFrames(2);
    EXPECT_NEAR(shops.AdFill(), 0.2f, 1e-5f);
    EXPECT_FALSE(shops.controller->InTrigger());

    // Stay is set without an Enter before it, and the bar still gains its 0.1 in this frame.
    shops.Touch(EventState::Stay);
    shops.game.StepFrames(1);
    EXPECT_NEAR(shops.AdFill(), 0.3f, 1e-5f) << "standing again goes on from the drained bar";

    shops.Leave();
    // Five frames could drain 1.0 but only 0.3 is left, so the bar has to stop at exactly zero.
    shops.game.StepFrames(5);
    EXPECT_FLOAT_EQ(shops.AdFill(), 0.0f);
    // The bar peaked at 0.6, so no advertisement was due, and a zone under offer takes no coins
    // even while the hero stands in it.
    EXPECT_EQ(offer.RewardedShown(), 0);
    EXPECT_EQ(shops.money->value(), 20);
}

} // namespace
