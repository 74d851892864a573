/*
 * Tests how coins are picked up, moved, paid and removed, one stepped frame at a time. CoinGame
 * sets up the combat scene around the coin system and records each change of the money; a test
 * then makes coins in a chosen state, steps frames and reads back state, position, body and
 * payments. Coins are made after CoinGame has stepped the hero's ready frame, so the first
 * StepFrames of a test gives them their first update.
 */
#include "CombatTestSupport.h"

#include "simulation/CollectiblesSystem.h"
#include "simulation/state/MoneySO.h"

#include "harness/RegisteredSystems.h"
#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace SharedECS::Components;
using Engine::Entity;
using SharedECS::Systems::CollectiblesSystem;

// Where the level places the hero, raised to the point coins fly to.
const glm::vec3 kHeroPoint{1.0f, 1.0f, 2.0f};
// Coins of these tests fly 10 units per second, so 1 unit per frame.
constexpr float kMoveSpeed = 10.0f;

// The combat scene with the coin system in the default group, a ready hero and the in-level coins watched.
class CoinGame
{
public:
    // The system joins its group before MakeReadyHero steps a frame, and the listener is added
    // after it, so payments holds only changes made from then on. The listener captures this, so a
    // CoinGame must stay where it was constructed.
    CoinGame()
    {
        AddAsRegistered<CollectiblesSystem>(combat.game.world().SimulationGroup());
        combat.MakeReadyHero();
        money = combat.game.assets().Load<MoneySO>("coins").asset;
        EXPECT_NE(money, nullptr);
        money->onValueChanged.Add([this] { payments.push_back(money->value()); });
    }

    CollectiblesSystem& system() { return *combat.game.world().GetExistingSystem<CollectiblesSystem>(); }

    Entity MakeCoin(glm::vec3 position, CollectibleState state = CollectibleState::notCollected,
                    glm::vec3 shopPos = glm::vec3(0.0f), float takeDistance = 1.5f)
    {
        Engine::EntityManager& entities = combat.entities();
        const Entity coin = entities.Create();
        entities.Add(coin, CollectiblesData{takeDistance, kMoveSpeed, state, shopPos});
        entities.Add(coin, Engine::Translation{position});
        return coin;
    }

    glm::vec3 Position(Entity coin) { return combat.entities().Get<Engine::Translation>(coin).Value; }
    CollectibleState State(Entity coin) { return combat.entities().Get<CollectiblesData>(coin).state; }
    const Engine::PhysicsMassOverride* Body(Entity coin)
    {
        return combat.entities().TryGet<Engine::PhysicsMassOverride>(coin);
    }

    CombatGame combat;
    MoneySO* money = nullptr;
    // The in-level coins after every change.
    std::vector<int> payments;
};

TEST(CollectiblesSystem, ACoinWithinReachOrUnderTheMagnetSwitchesToFlyingAndMovesFromTheNextUpdate)
{
    struct Row
    {
        const char* name;
        glm::vec3 offset; // from the hero point
        bool magnet;
        bool clearMagnetAfterSwitch;
        // Expected:
        bool picked;
    };
    // The hero point is (1, 1, 2), so the magnet rows start at (31, 0, 42), about 50 units away
    // and far beyond the reach of 1.5. The row at exactly 1.5 must stay on the ground: the reach
    // excludes its own limit.
    const Row rows[] = {
        {"1.0 away within a take distance of 1.5", {1.0f, 0.0f, 0.0f}, false, false, true},
        {"exactly at the take distance", {0.0f, 0.0f, 1.5f}, false, false, false},
        {"beyond the take distance", {3.0f, 0.0f, 4.0f}, false, false, false},
        {"across the level under the magnet", {30.0f, -1.0f, 40.0f}, true, false, true},
        {"the magnet ends while it flies", {30.0f, -1.0f, 40.0f}, true, true, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CoinGame coins;
        coins.system().IsBonusMagnet = row.magnet;
        const glm::vec3 start = kHeroPoint + row.offset;
        const Entity coin = coins.MakeCoin(start);

        coins.combat.game.StepFrames(1);

        EXPECT_EQ(coins.State(coin), row.picked ? CollectibleState::collected : CollectibleState::notCollected);
        ExpectVecNear(start, coins.Position(coin));
        EXPECT_EQ(coins.Body(coin), nullptr) << "the body switch waits for the next frame";

        // The magnet matters just at the switch: a coin already collected flies on without it,
        // although it is still some 50 units out.
        if (row.clearMagnetAfterSwitch)
        {
            coins.system().IsBonusMagnet = false;
        }
        coins.combat.game.StepFrames(1);

        const Engine::PhysicsMassOverride* body = coins.Body(coin);
        EXPECT_EQ(body != nullptr && body->IsKinematic && body->SetVelocityToZero, row.picked);
        // One frame's flight is 10 * 0.1 = 1 unit along the line to the hero. The coin 1.0 away
        // starts at (2, 1, 2) and so lands exactly on (1, 1, 2), yet payments stays empty: the
        // arrival is left to a later update. An offset of zero would have no direction to
        // normalize.
        const glm::vec3 expected =
            row.picked ? start + glm::normalize(kHeroPoint - start) * kMoveSpeed * kCombatFrameSeconds : start;
        ExpectVecNear(expected, coins.Position(coin));
        EXPECT_TRUE(coins.payments.empty());
    }
}

TEST(CollectiblesSystem, CoinsArrivingInOneUpdateArePaidTogetherOnce)
{
    CoinGame coins;
    std::vector<Entity> arriving;
    for (float x : {0.0f, 0.05f, -0.1f, 0.2f, 0.29f})
    {
        arriving.push_back(coins.MakeCoin(kHeroPoint + glm::vec3(x, 0.0f, 0.0f), CollectibleState::collected));
    }
    const Entity flying = coins.MakeCoin(kHeroPoint + glm::vec3(0.0f, 0.0f, 5.0f), CollectibleState::collected);

    coins.combat.game.StepFrames(1);

    // Paying coin by coin would record 1, 2, 3, 4, 5 here; the braces make a vector with the one
    // element 5.
    EXPECT_EQ(coins.payments, std::vector<int>{5}) << "one payment of five";
    EXPECT_EQ(coins.money->value(), 5);
    for (Entity coin : arriving)
    {
        EXPECT_TRUE(coins.combat.entities().Exists(coin)) << "destroyed at the start of the next frame";
    }

    // The paid coins must be gone before this update looks for arrivals, or they would be paid a
    // second time.
    coins.combat.game.StepFrames(1);

    EXPECT_EQ(coins.payments, std::vector<int>{5}) << "an update without arrivals pays nothing";
    for (Entity coin : arriving)
    {
        EXPECT_FALSE(coins.combat.entities().Exists(coin));
    }
    ExpectVecNear(kHeroPoint + glm::vec3(0.0f, 0.0f, 3.0f), coins.Position(flying));
}

TEST(CollectiblesSystem, ACoinPaidIntoAShopVanishesThereUncounted)
{
    CoinGame coins;
    const glm::vec3 shop{-6.0f, 0.0f, 3.0f};
    // 0.8 is less than the 1 unit a frame covers, so landing exactly on the shop also shows that
    // the step does not overshoot.
    const Entity arriving = coins.MakeCoin(shop + glm::vec3(0.8f, 0.0f, 0.0f), CollectibleState::toShop, shop);
    const Entity far = coins.MakeCoin(shop + glm::vec3(0.0f, 0.0f, 4.0f), CollectibleState::toShop, shop);
    // A coin on its way to a shop is not the hero's, however close to the hero it passes.
    const Entity byHero = coins.MakeCoin(kHeroPoint, CollectibleState::toShop, shop);

    coins.combat.game.StepFrames(1);

    ExpectVecNear(shop, coins.Position(arriving));
    ExpectVecNear(shop + glm::vec3(0.0f, 0.0f, 3.0f), coins.Position(far));

    // byHero starts about 7.1 units from the shop, so two frames cannot bring it there; if it were
    // gone now, it would have been taken as the hero's.
    coins.combat.game.StepFrames(1);

    EXPECT_FALSE(coins.combat.entities().Exists(arriving));
    ASSERT_TRUE(coins.combat.entities().Exists(far));
    EXPECT_EQ(coins.State(far), CollectibleState::toShop);
    EXPECT_TRUE(coins.combat.entities().Exists(byHero));
    EXPECT_TRUE(coins.payments.empty());
    EXPECT_EQ(coins.money->value(), 0);
}

TEST(CollectiblesSystem, NothingMovesOrIsPaidOnceTheLevelIsDecidedOrWhileTheHeroIsNotReady)
{
    enum class Gate
    {
        Won,
        Lost,
        HeroBeingReplaced,
    };
    for (const auto& [name, gate] : {std::pair{"won", Gate::Won}, std::pair{"lost", Gate::Lost},
                                     std::pair{"hero being replaced", Gate::HeroBeingReplaced}})
    {
        SCOPED_TRACE(name);
        CoinGame coins;
        // 1 unit away is within the default reach of 1.5, and the second coin is already at its
        // goal, so with the gate open one would switch and the other would be paid.
        const glm::vec3 nearHero = kHeroPoint + glm::vec3(1.0f, 0.0f, 0.0f);
        const Entity onGround = coins.MakeCoin(nearHero);
        const Entity arriving = coins.MakeCoin(kHeroPoint, CollectibleState::collected);
        switch (gate)
        {
        case Gate::Won:
            coins.combat.manager().OnWin();
            break;
        case Gate::Lost:
            coins.combat.manager().OnLose(true);
            break;
        case Gate::HeroBeingReplaced:
            // A hero shop change: the old hero goes and the new one is not ready before it is placed.
            coins.combat.spawner->ChangePlayer();
            // Game time runs, so coins that stay put are held by the gate and not by a stopped
            // clock.
            Engine::Time::SetTimeScale(1.0f);
            break;
        }

        coins.combat.game.StepFrames(3);

        EXPECT_EQ(coins.State(onGround), CollectibleState::notCollected);
        ExpectVecNear(nearHero, coins.Position(onGround));
        EXPECT_EQ(coins.Body(onGround), nullptr);
        ASSERT_TRUE(coins.combat.entities().Exists(arriving));
        ExpectVecNear(kHeroPoint, coins.Position(arriving));
        EXPECT_TRUE(coins.payments.empty());
    }
}

} // namespace
