#include "ShopTestSupport.h"

#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::EventState;

// One price far away, so a test sees many coins paid without a purchase.
constexpr const char* kOneBigPrice = R"({"type": "PricesSO", "_prices": [{"key": 0, "value": [100]}]})";

// A zone with these settings, a ready hero and `coins` coins.
struct PayingGame
{
    explicit PayingGame(const ZoneDesc& desc, int coins = 20, float frameSeconds = ShopGame::kFrameSeconds,
                        const char* prices = kPrices)
        : shops({{"templates/zone.json", ZoneTemplate(desc)}, {"assets/prices.json", prices}}, frameSeconds)
    {
        shops.MakeReadyHero();
        shops.PlaceZone();
        shops.money->SetValue(coins);
    }

    // Runs `frames` frames and gives, for each, the coins paid in it.
    std::vector<int> PaidPerFrame(int frames)
    {
        std::vector<int> paid;
        for (int frame = 0; frame < frames; ++frame)
        {
            const int before = shops.money->value();
            shops.game.StepFrames(1);
            paid.push_back(before - shops.money->value());
        }
        return paid;
    }

    ShopGame shops;
};

// The frames (from 1, counted from the first frame the hero stands in the zone) in which a coin is due.
std::vector<int> EveryNth(int n, int frames)
{
    std::vector<int> paid(static_cast<size_t>(frames), 0);
    for (int frame = n; frame <= frames; frame += n)
    {
        paid[static_cast<size_t>(frame - 1)] = 1;
    }
    return paid;
}

TEST(ShopZonePayment, OneCoinInEachFrameThatCompletesTheCoolDownAndNeverTwo)
{
    struct Row
    {
        const char* name;
        float coolDown;
        float frameSeconds;
        int framesPerCoin;
    };
    const Row rows[] = {
        {"0.1 s at 0.016 s a frame: every seventh frame, the excess dropped", 0.1f, 0.016f, 7},
        {"0.25 s at 0.1 s a frame", 0.25f, 0.1f, 3},
        {"a frame longer than the cool-down pays one coin", 0.1f, 0.25f, 1},
        {"no cool-down: a coin every frame", 0.0f, 0.016f, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PayingGame paying({.coolDown = row.coolDown}, 20, row.frameSeconds, kOneBigPrice);
        paying.shops.EnterAndStand();

        const int frames = 4 * row.framesPerCoin;
        EXPECT_EQ(paying.PaidPerFrame(frames), EveryNth(row.framesPerCoin, frames));

        EXPECT_EQ(paying.shops.Text(), "4/100");
        EXPECT_FLOAT_EQ(paying.shops.Fill(), 0.04f);
        EXPECT_EQ(paying.shops.controller->GetNextRemaining(), 96);
        EXPECT_EQ(SaveFile::instance().bottles, 16) << "the coins asset mirrors into the save record";
    }
}

TEST(ShopZonePayment, AHeldJoystickPausesTheWaitAndThePayingWithoutStartingThemOver)
{
    PayingGame paying({.coolDown = 0.0f, .startWaitTime = 0.45f});
    Joystick& joystick = *Joystick::instance;
    paying.shops.EnterAndStand();

    // 0.3 s of the 0.45 s wait, then the stick is held: the count stays where it was.
    EXPECT_EQ(paying.PaidPerFrame(3), (std::vector<int>{0, 0, 0}));
    joystick.pressed = true;
    EXPECT_EQ(paying.PaidPerFrame(5), (std::vector<int>(5, 0)));
    EXPECT_NEAR(paying.shops.zoneData().timer, 0.3f, 1e-5f);

    // Released: two more frames complete the wait, and the coins come every frame from then on.
    joystick.pressed = false;
    EXPECT_EQ(paying.PaidPerFrame(3), (std::vector<int>{0, 1, 1}));

    // Held again after the wait: no coins; released: they come again at once.
    joystick.pressed = true;
    EXPECT_EQ(paying.PaidPerFrame(3), (std::vector<int>{0, 0, 0}));
    joystick.pressed = false;
    EXPECT_EQ(paying.PaidPerFrame(1), (std::vector<int>{1}));
}

TEST(ShopZonePayment, APurchaseMakesTheHeroStandStillAgainBeforeTheNextCoin)
{
    // Prices 3 then 5; a coin a frame once 0.25 s have been stood.
    PayingGame paying({.coolDown = 0.0f, .startWaitTime = 0.25f});
    paying.shops.EnterAndStand();

    EXPECT_EQ(paying.PaidPerFrame(9), (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 1, 1}))
        << "the third coin buys the level; the hero has not left the zone";
    EXPECT_EQ(paying.shops.shop->levelsSeen, std::vector<int>{0}) << "the shop sells while the level is still 0";
    EXPECT_EQ(paying.shops.Level(), 1);
    EXPECT_EQ(paying.shops.Text(), "2/5");
}

TEST(ShopZonePayment, EnteringLeavingAndAnEmptyZoneStartTheWaitOverOtherBodiesDoNot)
{
    struct Row
    {
        const char* name;
        std::vector<EventState> hero; // the hero's contact for one frame; none: no contact of the hero
        bool otherBody;               // another body stays in the zone that frame
        int framesToCoinAfter;
    };
    const Row rows[] = {
        {"the hero leaves", {EventState::Exit}, false, 3},
        {"the hero enters again", {EventState::Enter}, false, 3},
        {"nothing touches the zone", {}, false, 3},
        {"another body stands in the zone alone", {}, true, 1},
        {"the hero stays beside another body", {EventState::Stay}, true, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PayingGame paying({.coolDown = 0.0f, .startWaitTime = 0.25f});
        ShopGame& shops = paying.shops;
        shops.EnterAndStand();
        shops.game.StepFrames(2); // 0.2 s of the 0.25 s wait

        std::vector<Engine::StatefulTriggerEvent> contacts;
        if (row.otherBody)
        {
            contacts.push_back({0, 0, EventState::Stay, shops.zone, shops.entities().Create()});
        }
        for (EventState state : row.hero)
        {
            contacts.push_back({0, 0, state, shops.zone, shops.hero});
        }
        auto& buffer = shops.entities().Get<Engine::Buffer<Engine::StatefulTriggerEvent>>(shops.zone);
        buffer.assign(contacts.begin(), contacts.end());
        const std::vector<int> thatFrame = paying.PaidPerFrame(1);
        shops.Touch(EventState::Stay);

        if (row.framesToCoinAfter == 0)
        {
            EXPECT_EQ(thatFrame, std::vector<int>{1}) << "the wait completes in that frame";
            continue;
        }
        EXPECT_EQ(thatFrame, std::vector<int>{0});
        std::vector<int> expected(static_cast<size_t>(row.framesToCoinAfter), 0);
        expected.back() = 1;
        EXPECT_EQ(paying.PaidPerFrame(row.framesToCoinAfter), expected);
    }
}

TEST(ShopZonePayment, WithoutCoinsNothingIsPaidAndTheCoolDownWaits)
{
    // A coin per 0.25 s of standing, 0.1 s a frame.
    PayingGame paying({.coolDown = 0.25f}, 0);
    ShopGame& shops = paying.shops;
    shops.EnterAndStand();

    EXPECT_EQ(paying.PaidPerFrame(5), (std::vector<int>(5, 0)));
    EXPECT_EQ(shops.money->value(), 0);
    EXPECT_EQ(shops.Text(), "0/3");

    // The time stood without coins did not count towards the cool-down; the coins never go below 0.
    shops.money->SetValue(1);
    EXPECT_EQ(paying.PaidPerFrame(6), (std::vector<int>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(shops.money->value(), 0);
    EXPECT_EQ(shops.Text(), "1/3");
    EXPECT_FLOAT_EQ(shops.Fill(), 1.0f / 3.0f);
}

TEST(ShopZonePayment, APaidCoinFliesFromTheHeroIntoTheZoneOrItsBuildingsDropPoint)
{
    struct Row
    {
        const char* name;
        int buildings;
        glm::vec3 destination;
    };
    // The zone stands at (-4, 0, 0); its drop point is (0, 1, 2) from there.
    for (const Row& row : {Row{"no buildings: the zone itself", 0, {-4.0f, 0.0f, 0.0f}},
                           Row{"buildings: the drop point", 1, {-4.0f, 1.0f, 2.0f}}})
    {
        SCOPED_TRACE(row.name);
        PayingGame paying({.coolDown = 0.0f});
        ShopGame& shops = paying.shops;
        SaveFile::instance().Buildings = row.buildings;
        shops.EnterAndStand();

        shops.game.StepFrames(1);
        EXPECT_TRUE(shops.entities().CreateQuery<SharedECS::Components::CollectiblesData>().IsEmpty())
            << "the coin appears at the start of the next frame";
        shops.Leave();
        shops.game.StepFrames(1);

        std::vector<Engine::Entity> coins =
            shops.entities().CreateQuery<SharedECS::Components::CollectiblesData>().ToEntityArray();
        ASSERT_EQ(coins.size(), 1u);
        const auto& coin = shops.entities().Get<SharedECS::Components::CollectiblesData>(coins[0]);
        EXPECT_EQ(coin.state, CollectibleState::toShop);
        ExpectVecNear(row.destination, coin.shopPos);
        ExpectVecNear(ShopGame::kHeroPosition + glm::vec3(0.0f, 1.0f, 0.0f),
                      shops.entities().Get<Engine::Translation>(coins[0]).Value);
    }
}

TEST(ShopZoneSystem, NothingHappensInAZoneWhileTheZonesAreStopped)
{
    PayingGame paying({.coolDown = 0.0f, .startWaitTime = 0.15f});
    ShopGame& shops = paying.shops;
    shops.EnterAndStand();
    EXPECT_EQ(paying.PaidPerFrame(2), (std::vector<int>{0, 1}));

    ShopZoneSystem::stopUpdate = true;
    EXPECT_EQ(paying.PaidPerFrame(4), (std::vector<int>(4, 0)));
    shops.Leave();
    shops.game.StepFrames(1);
    EXPECT_TRUE(shops.controller->InTrigger()) << "not even a zone nobody touches is updated";
    EXPECT_NEAR(shops.zoneData().timer, 0.2f, 1e-5f) << "nor does the wait start over";

    ShopZoneSystem::stopUpdate = false;
    shops.Touch(EventState::Stay);
    EXPECT_EQ(paying.PaidPerFrame(1), std::vector<int>{1});
}

TEST(ShopZoneBuilding, ADestroyedBuildingHidesTheDisplayAndStopsSalesUntilItIsRepaired)
{
    PayingGame paying({.coolDown = 0.0f, .building = true});
    ShopGame& shops = paying.shops;
    const Engine::Entity building = shops.zoneData().health;
    ASSERT_NE(building, Engine::Entity::Null) << "the building converts with the zone";
    auto health = [&]() -> SharedECS::Components::HealthData&
    { return shops.entities().Get<SharedECS::Components::HealthData>(building); };
    shops.EnterAndStand();
    EXPECT_EQ(paying.PaidPerFrame(1), std::vector<int>{1});

    health().health = -20;
    EXPECT_EQ(paying.PaidPerFrame(3), (std::vector<int>(3, 0)));
    EXPECT_FALSE(shops.Shown("Canvas"));
    EXPECT_EQ(health().health, 0) << "written back as exactly 0";
    EXPECT_EQ(health().startHealth, 100);

    // With nobody there the controller still hears of it, and the wait starts over.
    shops.Leave();
    shops.game.StepFrames(1);
    EXPECT_FALSE(shops.controller->InTrigger());

    // Repaired: the display is back at once, and the hero who stands in the zone pays again.
    health().health = 40;
    shops.Touch(EventState::Stay);
    EXPECT_EQ(paying.PaidPerFrame(1), std::vector<int>{1});
    EXPECT_TRUE(shops.Shown("Canvas"));
    EXPECT_EQ(shops.Text(), "2/3");
}

} // namespace
