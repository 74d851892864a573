#include "FreshGameTest.h"

#include "app/Application.h"
#include "building/PricesSO.h"
#include "building/ShopZoneController.h"
#include "engine/app/GameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/StartScreen.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemySpawnData.h"
#include "simulation/state/MoneySO.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

// A level left in the middle of a subwave (the app quits) and started again: it resumes at the subwave it was
// in, with the coins held, the shop levels bought and the cards taken.
class LevelResume : public FreshGameTest
{
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr int kLevel = 1; // the second level of the list
    static constexpr int kLoaderFrames = 30 * 10;

    static ApplicationOptions Options()
    {
        ApplicationOptions options;
        options.firstScene = 0; // through the loader, as the game starts
        options.randomSeed = 20261231;
        return options;
    }

    static Enemies::SpawnSystem::EnemySpawnManager& SpawnManager()
    {
        return *Managers::GameManager::instance->Level()->SpawnManager();
    }

    static ShopZoneController& GeneralZone() { return *Managers::GameManager::instance->Level()->ShopZones().at(0); }

    // What the attempt holds when the app quits.
    struct Attempt
    {
        int subwave = 0; // 1-based over the level
        int wave = 0;
        int subWaveInWave = 0;
        int coins = 0;
        int shopLevel = 0;
        int32_t nextRemaining = 0;
        std::map<UpgradeType, int> cards;
    };
};

TEST_F(LevelResume, AQuitDuringASubwaveResumesThatSubwaveWithWhatTheShopsHadBought)
{
    Attempt left;
    {
        Application app(Options());
        SaveFile::instance().level = kLevel;
        ASSERT_EQ(app.Start(), "");
        ScriptedPlayer player;
        ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, kLoaderFrames));
        // Play into the third subwave with two levels bought, then a little more, so the quit falls inside it.
        SaveFile& save = SaveFile::instance();
        int frame = 0;
        for (; frame < 30 * 240 && (SpawnManager().currentSubwave() < 3 ||
                                    save.gameData.GetShopLevel(UpgradeMode::player) < 2 || player.cardsPicked() < 2);
             ++frame)
        {
            player.Play(app.world().Entities());
            app.Step(kFrame);
        }
        ASSERT_GE(SpawnManager().currentSubwave(), 3) << "after " << frame * kFrame << " s";
        ASSERT_GE(save.gameData.GetShopLevel(UpgradeMode::player), 2) << "after " << frame * kFrame << " s";
        ASSERT_FALSE(Managers::GameManager::instance->finish());
        left.subwave = SpawnManager().currentSubwave();
        left.wave = save.gameData.wave;
        left.subWaveInWave = save.gameData.subWave;
        left.coins = save.bottles;
        left.shopLevel = save.gameData.GetShopLevel(UpgradeMode::player);
        left.nextRemaining = GeneralZone().GetNextRemaining();
        for (const UpgradeType type : {UpgradeType::weapon, UpgradeType::damage, UpgradeType::fireRate,
                                       UpgradeType::hitAmount, UpgradeType::shootDistance, UpgradeType::impulse})
        {
            left.cards[type] = save.GetUpgrade(type);
        }

        app.loop().SendQuit();
    }

    Application app(Options());
    ASSERT_EQ(app.Start(), "");
    for (int frame = 0; frame < kLoaderFrames && !Managers::HeroSpawner::Ready(); ++frame)
    {
        app.Step(kFrame);
    }
    ASSERT_TRUE(Managers::HeroSpawner::Ready());
    SaveFile& save = SaveFile::instance();
    EXPECT_EQ(save.level, kLevel);
    const StartScreen* start = Engine::SceneManager::FindObjectOfType<StartScreen>();
    ASSERT_NE(start, nullptr);
    const Engine::Transform* tapText = start->transform().Find("TapText");
    ASSERT_NE(tapText, nullptr);
    EXPECT_EQ(tapText->gameObject().GetComponent<Engine::Text>()->text(), "TAP TO CONTINUE");

    // The shop and the coins are back before the tap.
    EXPECT_EQ(save.gameData.GetShopLevel(UpgradeMode::player), left.shopLevel);
    EXPECT_EQ(GeneralZone().GetNextRemaining(), left.nextRemaining) << "the zone asks for its next level's price";
    EXPECT_EQ(save.bottles, left.coins);
    EXPECT_EQ(app.runtime().assets().Load<MoneySO>("currency/coins").asset->value(), left.coins);
    for (const auto& [type, count] : left.cards)
    {
        EXPECT_EQ(save.GetUpgrade(type), count) << "cards of type " << static_cast<int>(type);
    }
    const Managers::GameManager& game = *Managers::GameManager::instance;
    EXPECT_EQ(game.enemiesKilled(), game.currentLevel()->spawnData->GetKilledAmount(left.wave, left.subWaveInWave))
        << "the enemies before the saved subwave count as killed";

    // Play resumes, after its short wait, at the subwave that was left, from its first enemy.
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, kLoaderFrames));
    EXPECT_EQ(SpawnManager().currentSubwave(), left.subwave) << "the counter shows the subwave that was left";
    EXPECT_EQ(app.world().Entities().CreateQuery<const Enemies::EnemyData>().Count(), 0)
        << "nothing comes during the short wait before the subwave starts again";
    for (int frame = 0; frame < 30 * 6; ++frame)
    {
        player.Play(app.world().Entities());
        app.Step(kFrame);
    }
    EXPECT_EQ(SpawnManager().currentSubwave(), left.subwave) << "the subwave that was left plays again";
    EXPECT_GT(app.world().Entities().CreateQuery<const Enemies::EnemyData>().Count(), 0);
    EXPECT_EQ(save.gameData.wave, left.wave);
    EXPECT_EQ(save.gameData.subWave, left.subWaveInWave);
}

} // namespace
