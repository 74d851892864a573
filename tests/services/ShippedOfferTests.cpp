#include "app/FreshGameTest.h"
#include "flow/level/LevelFlowTestSupport.h"
#include "harness/ScriptedPlayer.h"

#include "app/Application.h"
#include "building/ShopZoneController.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/scene/GameObject.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "flow/LevelManager.h"
#include "sdk/DesktopAdPanel.h"
#include "sdk/DesktopMediationSdk.h"
#include "sdk/TamberAds.h"
#include "simulation/Components.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/state/MoneySO.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace
{

using ShippedOffer = FreshGameTest;

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kFramesPerSecond = 30;

// The first level as the game ships it, on the desktop stand-in of the ad-mediation SDK: from its second
// subwave on, the hero without coins sees the general zone offer its first level for an advertisement; the
// hero stands in the zone for its wait, the stand-in's panel shows the rewarded advertisement, and when it has
// run its time the zone sells the level (the hero's upgrade cards open) and the offer goes quiet.
TEST_F(ShippedOffer, TheFirstLevelsZoneSellsItsLevelForAWatchedAdvertisement)
{
    Sdk::DesktopMediationSdk mediation;
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 20261231;
    options.sdk.mediation = &mediation;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    AnalyticsRecorder analytics;
    // What the loader's start-up object does, which the game scene opened directly leaves out.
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
    // Nothing may end the level while the hero waits in the zone (the healing bonus's immunity).
    entities.Add(hero, SharedECS::Components::IgnoreDamage{.ignore = false, .ignoreFromBonus = true});
    Managers::LevelManager& level = *Managers::GameManager::instance->Level();
    ShopZoneController& zone = *level.ShopZones().at(0).Get();
    Engine::GameObject& adSign = zone.transform().Find("Canvas/AdSign")->gameObject();
    MoneySO& coins = *app.runtime().assets().Load<MoneySO>("currency/coins").asset;
    ASSERT_EQ(coins.value(), 0);

    // 1. The offer waits for the level's second subwave.
    level.SpawnManager()->SetCurrentSubwaveForTests(1);
    for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame)
    {
        app.Step(kFrame);
    }
    EXPECT_FALSE(adSign.activeSelf()) << "no offer in the first subwave";
    level.SpawnManager()->SetCurrentSubwaveForTests(2);
    app.Step(kFrame);
    EXPECT_TRUE(adSign.activeSelf()) << "the offer on the only zone";

    // 2. The hero walks into the zone and stands there for the zone's wait.
    Joystick& joystick = *Joystick::instance;
    const glm::vec3 target = zone.transform().position();
    int frame = 0;
    for (; frame < 10 * kFramesPerSecond; ++frame)
    {
        const glm::vec3 at = entities.Get<Engine::Translation>(hero).Value;
        const glm::vec3 offset{target.x - at.x, 0.0f, target.z - at.z};
        if (glm::length(offset) < 0.3f)
        {
            break;
        }
        const glm::vec3 direction = glm::normalize(offset);
        joystick.input = glm::vec2(direction.x, direction.z);
        app.Step(kFrame);
    }
    ASSERT_LT(frame, 10 * kFramesPerSecond) << "the hero never reached the zone";
    joystick.input = glm::vec2(0.0f);
    for (frame = 0; frame < 5 * kFramesPerSecond && !mediation.CurrentAd(); ++frame)
    {
        app.Step(kFrame);
    }
    ASSERT_TRUE(mediation.CurrentAd().has_value()) << "no advertisement was asked for";
    EXPECT_EQ(mediation.CurrentAd()->placement, "Upgrade_rv");

    // 3. The stand-in's panel, for the advertisement's whole time; the zone's level comes at its end.
    ASSERT_NE(mediation.panel(), nullptr);
    EXPECT_TRUE(mediation.panel()->shown());
    EXPECT_NE(mediation.panel()->closeButton(), nullptr);
    const int adFrames = static_cast<int>(Sdk::DesktopMediationSdk::kAdSeconds) * kFramesPerSecond;
    for (frame = 0; frame < adFrames - 2; ++frame)
    {
        app.Step(kFrame);
    }
    EXPECT_TRUE(mediation.panel()->shown());
    EXPECT_EQ(SaveFile::instance().gameData.GetShopLevel(UpgradeMode::player), 0);
    for (frame = 0; frame < 4 && mediation.CurrentAd(); ++frame)
    {
        app.Step(kFrame);
    }
    EXPECT_FALSE(mediation.panel()->shown());
    EXPECT_EQ(SaveFile::instance().gameData.GetShopLevel(UpgradeMode::player), 1);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the hero's upgrade cards hold the game";
    EXPECT_FALSE(adSign.activeSelf()) << "the watched offer is taken down";
    const auto rewarded = std::count_if(analytics.events.begin(), analytics.events.end(),
                                        [](const RecordedEvent& event) { return event.name == "Upgrade_rv"; });
    EXPECT_EQ(rewarded, 1);
}

} // namespace
