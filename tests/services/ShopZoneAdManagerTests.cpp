#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "services/AdsLevelLink.h"
#include "services/IShopZone.h"
#include "services/ShopZoneAdManager.h"
#include "simulation/state/MoneySO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// Four frames to a second of game time, each a whole binary fraction, so the steps fall on exact frames.
constexpr float kFrame = 0.25f;
constexpr int kFramesPerSecond = 4;

// A shop zone that answers what the test sets and writes the offer's calls into a shared journal.
class FakeZone final : public Engine::Behaviour, public IShopZone
{
public:
    int32_t remaining = 10;
    bool inTrigger = false;
    std::vector<std::string>* journal = nullptr;

    int32_t GetNextRemaining() const override { return remaining; }
    void ShowAd(ShopZoneAdManager& /*manager*/) override { journal->push_back("ShowAd " + gameObject().name()); }
    void HideAd() override { journal->push_back("HideAd " + gameObject().name()); }
    bool InTrigger() const override { return inTrigger; }
    Engine::CancellationToken DestroyCancellationToken() const override
    {
        return Engine::Behaviour::DestroyCancellationToken();
    }
};

// The level as the offer sees it, set by the test.
class OfferLevel final : public AdsLevelLink
{
public:
    bool heroReady = true;
    std::optional<int> subwave = 2;
    std::vector<IShopZone*> zones;

    bool HeroReady() const override { return heroReady; }
    std::optional<int> CurrentSubwave() const override { return subwave; }
    std::vector<IShopZone*> ShopZones() const override { return zones; }
};

// The offer of a level whose values are: from subwave 2, withdrawn above half of the remaining price, 10 s of
// cool-down after a watched offer; the hero holds no coins.
class OfferGame
{
public:
    static constexpr int kMinWave = 2;
    static constexpr float kCooldownSeconds = 10.0f;

    OfferGame() : game(Options(Written(content)))
    {
        game.BuildScene([](Engine::Scene&) {});
        money = game.assets().Load<MoneySO>("coins").asset;
        EXPECT_NE(money, nullptr);
        manager = Engine::SceneManager::activeScene().CreateGameObject("Offer")->AddComponent<ShopZoneAdManager>();
        manager->SetValues(kMinWave, 0.5f, kCooldownSeconds, money);
        AdsLevelLink::Connect(&level);
    }

    // Zones named "A", "B", ... in the level's order, needing these coins (-1: sold out).
    void MakeZones(const std::vector<int32_t>& remaining)
    {
        for (int32_t coins : remaining)
        {
            const std::string name(1, static_cast<char>('A' + zones.size()));
            auto* zone = Engine::SceneManager::activeScene().CreateGameObject(name)->AddComponent<FakeZone>();
            zone->remaining = coins;
            zone->journal = &journal;
            zones.push_back(zone);
            level.zones.push_back(zone);
        }
    }

    // The offer on `zone` before the test starts, its calls forgotten.
    void OfferedBefore(FakeZone& zone)
    {
        manager->Offer(zone);
        journal.clear();
    }

    TestContent content;
    GameHarness game;
    OfferLevel level;
    MoneySO* money = nullptr;
    ShopZoneAdManager* manager = nullptr;
    std::vector<FakeZone*> zones;
    std::vector<std::string> journal;

private:
    static const TestContent& Written(const TestContent& content)
    {
        content.Write("assets/coins.json", R"({"type": "MoneySO"})");
        return content;
    }

    static GameHarnessOptions Options(const TestContent& content)
    {
        GameHarnessOptions options;
        options.contentRoot = content.Path();
        options.frameSeconds = kFrame;
        options.registerGameSystems = false;
        return options;
    }
};

TEST(ShopZoneOfferChoice, GoesToTheZoneWithTheMostToPayUnlessTheCoinsSufficeOrTheHeroStandsInIt)
{
    struct Row
    {
        const char* name;
        std::vector<int32_t> remaining;
        int coins;
        int heroInZone;  // index, -1 for none
        int offeredZone; // index offered before, -1 for none
        std::vector<std::string> calls;
        int showing; // index of the zone that shows the offer afterwards, -1 for none
    };
    for (const Row& row : {
             Row{"the most expensive zone", {5, 12, 8}, 0, -1, -1, {"ShowAd B"}, 1},
             Row{"a tie keeps the earlier zone", {12, 7, 12}, 0, -1, -1, {"ShowAd A"}, 0},
             Row{"a sold-out zone loses to any price", {-1, 3}, 0, -1, -1, {"ShowAd B"}, 1},
             Row{"all sold out: the offer is withdrawn", {-1, -1}, 0, -1, 1, {"HideAd B"}, -1},
             Row{"coins at half the price keep the offer", {10}, 5, -1, -1, {"ShowAd A"}, 0},
             Row{"coins above half the price withdraw it", {10}, 6, -1, 0, {"HideAd A"}, -1},
             Row{"it moves to a zone that needs more", {5, 12}, 0, -1, 0, {"HideAd A", "ShowAd B"}, 1},
             Row{"already on the right zone", {5, 12}, 0, -1, 1, {}, 1},
             Row{"the hero in the zone that should get it: it stays", {5, 12}, 0, 1, 0, {}, 0},
             Row{"the hero in that zone and no offer yet: none", {12}, 0, 0, -1, {}, -1},
         })
    {
        SCOPED_TRACE(row.name);
        OfferGame offer;
        offer.MakeZones(row.remaining);
        offer.money->SetValue(row.coins);
        if (row.heroInZone >= 0)
        {
            offer.zones[row.heroInZone]->inTrigger = true;
        }
        if (row.offeredZone >= 0)
        {
            offer.OfferedBefore(*offer.zones[row.offeredZone]);
        }

        offer.game.StepFrames(1);

        EXPECT_EQ(offer.journal, row.calls);
        IShopZone* expected = row.showing >= 0 ? offer.zones[row.showing] : nullptr;
        EXPECT_EQ(offer.manager->showingAd(), expected);
    }
}

// The choice is made at most once per second of game time: a change of coins shows at the next step, and a
// withdrawal for coins starts no cool-down, so the offer comes back as soon as the coins fall again.
TEST(ShopZoneOfferChoice, IsMadeOncePerSecondAndComesBackWithoutCooldownWhenCoinsFall)
{
    OfferGame offer;
    offer.MakeZones({10});
    offer.game.StepFrames(1);
    EXPECT_THAT(offer.journal, ElementsAre("ShowAd A")) << "the first eligible frame decides at once";

    offer.money->SetValue(8);
    offer.game.StepFrames(kFramesPerSecond - 1);
    EXPECT_THAT(offer.journal, ElementsAre("ShowAd A")) << "not before a second has passed";
    offer.game.StepFrames(1);
    EXPECT_THAT(offer.journal, ElementsAre("ShowAd A", "HideAd A"));

    offer.money->SetValue(5);
    offer.game.StepFrames(kFramesPerSecond);
    EXPECT_THAT(offer.journal, ElementsAre("ShowAd A", "HideAd A", "ShowAd A"));
}

// Before the offer's first subwave and while the hero is not ready nothing is decided, and the second being
// counted stands still: it goes on from where it was once the offer may work again.
TEST(ShopZoneOfferChoice, WaitsForItsSubwaveAndAReadyHeroWithItsTimersStopped)
{
    OfferGame offer;
    offer.MakeZones({10});
    offer.level.subwave = OfferGame::kMinWave - 1;
    offer.game.StepFrames(5 * kFramesPerSecond);
    EXPECT_THAT(offer.journal, IsEmpty()) << "below the offer's subwave";

    offer.level.subwave = OfferGame::kMinWave;
    offer.level.heroReady = false;
    offer.game.StepFrames(5 * kFramesPerSecond);
    EXPECT_THAT(offer.journal, IsEmpty()) << "hero not ready";

    offer.level.heroReady = true;
    offer.game.StepFrames(1);
    EXPECT_THAT(offer.journal, ElementsAre("ShowAd A"));

    // Half a second into the next one, then a stop of 5 s: the rest of the second is still to run afterwards.
    offer.game.StepFrames(kFramesPerSecond / 2);
    offer.money->SetValue(9);
    offer.level.subwave = std::nullopt;
    offer.game.StepFrames(5 * kFramesPerSecond);
    offer.level.subwave = OfferGame::kMinWave;
    offer.game.StepFrames(kFramesPerSecond / 2 - 1);
    EXPECT_THAT(offer.journal, ElementsAre("ShowAd A"));
    offer.game.StepFrames(1);
    EXPECT_THAT(offer.journal, ElementsAre("ShowAd A", "HideAd A"));
}

// A watched offer takes the offer off its zone and pauses it for the cool-down: the next offer comes at the
// earliest that many seconds later.
TEST(ShopZoneOfferChoice, AWatchedOfferPausesTheOfferForTheCooldown)
{
    OfferGame offer;
    offer.MakeZones({10, 20});
    offer.game.StepFrames(1);
    ASSERT_THAT(offer.journal, ElementsAre("ShowAd B"));

    offer.manager->SetCooldown();
    EXPECT_THAT(offer.journal, ElementsAre("ShowAd B", "HideAd B"));
    EXPECT_EQ(offer.manager->showingAd(), nullptr);

    const int cooldownFrames = static_cast<int>(OfferGame::kCooldownSeconds) * kFramesPerSecond;
    offer.game.StepFrames(cooldownFrames - 1);
    EXPECT_THAT(offer.journal, ElementsAre("ShowAd B", "HideAd B"));
    offer.game.StepFrames(1);
    EXPECT_THAT(offer.journal, ElementsAre("ShowAd B", "HideAd B", "ShowAd B"));
}

// A level without shop zones has nothing to offer: an offer still up is taken down, and nothing breaks.
TEST(ShopZoneOfferChoice, WithoutZonesAnyOfferIsTakenDown)
{
    OfferGame offer;
    offer.MakeZones({10});
    offer.OfferedBefore(*offer.zones[0]);
    offer.level.zones.clear();

    offer.game.StepFrames(3 * kFramesPerSecond);

    EXPECT_THAT(offer.journal, ElementsAre("HideAd A"));
    EXPECT_EQ(offer.manager->showingAd(), nullptr);
}

// The zone showing the offer is destroyed: the offer does not reach for it, and goes to a zone that is left.
TEST(ShopZoneOfferChoice, ADestroyedZoneIsForgotten)
{
    OfferGame offer;
    offer.MakeZones({10, 20});
    offer.OfferedBefore(*offer.zones[1]);
    Engine::Destroy(&offer.zones[1]->gameObject());
    offer.level.zones.pop_back();
    EXPECT_EQ(offer.manager->showingAd(), nullptr);

    offer.game.StepFrames(1);

    EXPECT_THAT(offer.journal, ElementsAre("ShowAd A"));
}

} // namespace
