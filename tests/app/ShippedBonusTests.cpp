#include "FreshGameTest.h"
#include "flow/level/LevelFlowTestSupport.h"
#include "harness/ScriptedPlayer.h"

#include "app/Application.h"
#include "building/BonusManager.h"
#include "engine/ecs/EntityManager.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "flow/HeroSpawner.h"
#include "sdk/DesktopMediationSdk.h"
#include "sdk/TamberAds.h"
#include "simulation/BonusComponents.h"
#include "simulation/CollectiblesSystem.h"
#include "simulation/Components.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/EnemyWeaponSystem.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using ShippedBonus = FreshGameTest;

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kFramesPerSecond = 30;

void Tap(Application& app, const Engine::GameObject& button)
{
    const glm::vec2 middle = button.GetComponent<Engine::RectTransform>()->ScreenRect().center();
    Engine::Input::InjectPointerDown(1, middle);
    app.Step(kFrame);
    Engine::Input::InjectPointerUp(1, middle);
    app.Step(kFrame);
}

// The first level as the game ships it, on the desktop stand-in of the ad-mediation SDK: its schedule offers
// the coin magnet early in the second subwave; the player taps the button, the stand-in's panel shows the
// rewarded advertisement, and when it has run its time every coin on the ground flies to the hero for 15 s.
TEST_F(ShippedBonus, TheFirstLevelsMagnetIsOfferedTakenForAnAdvertisementAndPullsTheCoins)
{
    Sdk::DesktopMediationSdk mediation;
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 20261231;
    options.sdk.mediation = &mediation;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    AnalyticsRecorder analytics;
    TamberAds::Initialize();
    mediation.Initialize();
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, 600));
    Engine::EntityManager& entities = app.world().Entities();
    const Engine::Entity hero = Managers::HeroSpawner::instance->player();
    // Nothing may end the level while the hero stands still.
    entities.Add(hero, SharedECS::Components::IgnoreDamage{.ignore = false, .ignoreFromBonus = true});
    auto* coins = app.world().GetExistingSystem<SharedECS::Systems::CollectiblesSystem>();
    ASSERT_NE(coins, nullptr);

    // 1. The offer comes with the second subwave.
    const BonusManager& bonuses = *BonusManager::instance.Get();
    const Engine::GameObject& magnet = bonuses.bonuses().at(0).bonus->gameObject();
    const Enemies::SpawnSystem::EnemySpawnManager& waves =
        *SharedECS::LevelLink::Current().PlayedLayout()->SpawnManager();
    int frame = 0;
    for (; frame < 60 * kFramesPerSecond && !magnet.activeInHierarchy(); ++frame)
    {
        app.Step(kFrame);
    }
    ASSERT_TRUE(magnet.activeInHierarchy()) << "the magnet was never offered";
    EXPECT_EQ(waves.currentSubwave(), 2);
    EXPECT_FALSE(coins->IsBonusMagnet);

    auto lyingCoins = [&entities]
    {
        int lying = 0;
        entities.CreateQuery<const SharedECS::Components::CollectiblesData>().ForEach(
            [&lying](const SharedECS::Components::CollectiblesData& coin)
            { lying += coin.state == CollectibleState::notCollected ? 1 : 0; });
        return lying;
    };
    EXPECT_GT(lyingCoins(), 0) << "the first subwave left coins out of the hero's reach";

    // 2. Taken for the advertisement on the stand-in's panel.
    Tap(app, magnet);
    ASSERT_TRUE(mediation.CurrentAd().has_value()) << "no advertisement was asked for";
    EXPECT_EQ(mediation.CurrentAd()->placement, "Magnet_rv");
    for (frame = 0; frame < 10 * kFramesPerSecond && mediation.CurrentAd(); ++frame)
    {
        app.Step(kFrame);
    }
    ASSERT_FALSE(mediation.CurrentAd().has_value());
    EXPECT_TRUE(coins->IsBonusMagnet);
    EXPECT_FALSE(magnet.activeInHierarchy());
    EXPECT_EQ(std::count_if(analytics.events.begin(), analytics.events.end(),
                            [](const RecordedEvent& event) { return event.name == "Magnet_rv"; }),
              1);

    // 3. Every coin on the ground flies in; after 15 s the pull ends.
    for (frame = 0; frame < 2 * kFramesPerSecond; ++frame)
    {
        app.Step(kFrame);
    }
    EXPECT_EQ(lyingCoins(), 0) << "no coin is left lying while the magnet pulls";
    for (frame = 0; frame < 14 * kFramesPerSecond; ++frame)
    {
        app.Step(kFrame);
    }
    EXPECT_FALSE(coins->IsBonusMagnet);
}

} // namespace

namespace
{

// The first level's hero, hurt to the heal offer's share: the hero's bar brings up the heal button; taken for
// an advertisement, the healing fills the bar over its time and ends with the hero at full health.
TEST_F(ShippedBonus, TheHerosBarOffersTheHealWhichRestoresTheHeroToFullHealth)
{
    Sdk::DesktopMediationSdk mediation;
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 20261231;
    options.sdk.mediation = &mediation;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    TamberAds::Initialize();
    mediation.Initialize();
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, 600));
    for (int frame = 0; frame < kFramesPerSecond && !mediation.IsInitialized(); ++frame)
    {
        app.Step(kFrame);
    }
    ASSERT_TRUE(mediation.IsInitialized());
    Engine::EntityManager& entities = app.world().Entities();
    const Engine::Entity hero = Managers::HeroSpawner::instance->player();
    ASSERT_TRUE(entities.Has<SharedECS::Components::IgnoreDamage>(hero)) << "the heal needs the hero to carry it";
    const int startHealth = entities.Get<SharedECS::Components::HealthData>(hero).startHealth;
    const Engine::GameObject& heal = BonusManager::instance->heal().bonus->gameObject();

    // 1. Down to 30 % of the hero's health: the offer (at 35 %) comes up.
    SharedECS::Systems::EnemyWeaponSystem::GiveDamage(startHealth * 7 / 10, hero, entities);
    // The level's own damage switch keeps the enemies off while the advertisement runs.
    entities.Get<SharedECS::Components::IgnoreDamage>(hero).ignore = true;
    for (int frame = 0; frame < 3; ++frame)
    {
        app.Step(kFrame);
    }
    ASSERT_TRUE(heal.activeInHierarchy()) << "the hero's bar did not offer the heal";

    // 2. Taken for the advertisement; the healing runs its 5 s and ends at full health.
    Tap(app, heal);
    ASSERT_TRUE(mediation.CurrentAd().has_value());
    EXPECT_EQ(mediation.CurrentAd()->placement, "Heal_rv");
    int frame = 0;
    for (; frame < 10 * kFramesPerSecond && mediation.CurrentAd(); ++frame)
    {
        app.Step(kFrame);
    }
    ASSERT_FALSE(heal.activeInHierarchy());
    app.Step(kFrame);
    ASSERT_TRUE(entities.Has<SharedECS::Components::HealBonusData>(hero));
    for (frame = 0; frame < 6 * kFramesPerSecond && entities.Has<SharedECS::Components::HealBonusData>(hero); ++frame)
    {
        app.Step(kFrame);
    }
    EXPECT_FALSE(entities.Has<SharedECS::Components::HealBonusData>(hero));
    EXPECT_NEAR(frame, 5 * kFramesPerSecond, 2) << "the healing takes the heal offer's 5 s";
    EXPECT_EQ(entities.Get<SharedECS::Components::HealthData>(hero).health, startHealth);
    app.Step(kFrame);
    EXPECT_FALSE(heal.activeInHierarchy()) << "no offer at full health";
}

} // namespace
