/*
 * Raises upgrades through UpgradeManager, by tapping cards, by calling Upgrade and by restoring a
 * saved attempt, and checks what that does to entities, the shop effect, analytics and the save
 * record. Areas fills the static registries of the mine and electro shops, so it is made after the
 * game and destroyed before it. A saved count alone changes no entity; RestoreUpgrades applies it
 * when the saved subwave marks a resumed attempt.
 */
#include "UpgradeTestSupport.h"

#include "building/ElectroShop.h"
#include "building/MineShop.h"
#include "engine/ecs/EntityManager.h"
#include "engine/render/ParticleSystem.h"
#include "flow/UpgradeManager.h"
#include "simulation/Components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::Entity;
using Managers::UpgradeManager;
using SharedECS::Components::AimData;

// What the manager touches of the areas that exist so far: two switched-off mines and the electro turret's
// shop effect. The shops' registries are scene-wide statics; they are emptied again when the test ends.
struct Areas
{
    explicit Areas(UpgradeGame& game, bool withElectroTurret) : entities(game.entities())
    {
        for (int i = 0; i < 2; ++i)
        {
            const Entity mine = entities.Create();
            entities.SetEnabled(mine, false);
            MineShop::Mines.push_back(mine);
        }
        Engine::GameObject* holder = Engine::SceneManager::activeScene().CreateGameObject("ElectroEffect");
        effect = holder->AddComponent<Engine::ParticleSystem>();
        // Stopped and cleared, so that isPlaying() later can only be the result of an upgrade or a
        // restore.
        effect->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
        ElectroShop::effect = effect;
        if (withElectroTurret)
        {
            ElectroShop::electroTurret = entities.Create();
        }
    }
    ~Areas()
    {
        // Entity handles of this game mean nothing in the next one, and the next row of a test
        // makes a game of its own.
        MineShop::Mines.clear();
        ElectroShop::effect = nullptr;
        ElectroShop::electroTurret = Entity::Null;
    }

    // True when both are on, so a false result means that at least one is off.
    bool MinesOn() const { return entities.IsEnabled(MineShop::Mines[0]) && entities.IsEnabled(MineShop::Mines[1]); }

    Engine::EntityManager& entities;
    Engine::ParticleSystem* effect = nullptr;
};

TEST(UpgradeManagerUpgrade, EveryMineCardSwitchesEveryMineOn)
{
    for (const UpgradeType type : {UpgradeType::mineDamage, UpgradeType::mineRadius, UpgradeType::mineRefresh})
    {
        SCOPED_TRACE(std::string(Engine::EnumName(type)));
        UpgradeGame game;
        game.Start();
        Areas areas(game, false);
        UIManager::instance->ShowUpgrades(UpgradeMode::mine);
        game.game.StepFrame(0.4f);
        ASSERT_NE(game.CardOf(type), nullptr);

        game.Tap(*game.CardOf(type));

        EXPECT_TRUE(areas.MinesOn());
        EXPECT_EQ(SaveFile::instance().GetUpgrade(type), 1);
        // One tap must send one event; the ASSERT also protects the index below.
        ASSERT_EQ(game.analytics.events.size(), 1u);
        EXPECT_EQ(game.analytics.events[0].name, "MineUpgrade");
        EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
    }
}

TEST(UpgradeManagerUpgrade, ElectroCardsPlayTheShopEffectOnceTheTurretExists)
{
    for (const bool turret : {false, true})
    {
        SCOPED_TRACE(turret ? "with the electro turret" : "before the electro turret exists");
        UpgradeGame game;
        game.Start();
        Areas areas(game, turret);

        UpgradeManager::instance->Upgrade(UpgradeMode::electro, UpgradeType::electroRate);

        EXPECT_EQ(areas.effect->isPlaying(), turret) << "the effect plays at once";
    }
}

// The saved levels come back only for an attempt that resumes; a fresh attempt keeps what the entities have.
TEST(UpgradeManagerRestore, ReappliesTheSavedLevelsOnlyWhenResuming)
{
    for (const bool resuming : {false, true})
    {
        SCOPED_TRACE(resuming ? "an attempt resumed in subwave 4" : "a fresh attempt");
        UpgradeGame game;
        game.Start();
        Areas areas(game, true);
        SaveFile& save = SaveFile::instance();
        // This only counts the level in the save; the hero's aim stays as it is until a restore,
        // as the fresh row shows with 8 and 12.
        save.SetUpgrade(UpgradeType::shootDistance);
        save.gameData.currentSubWave = resuming ? 4 : 1;

        UpgradeManager::instance->RestoreUpgrades();
        game.game.StepFrames(1);

        const AimData& aim = game.entities().Get<AimData>(game.hero());
        // One saved level of shootDistance adds 3 to both distances: 8 + 3 = 11 and 12 + 3 = 15.
        EXPECT_EQ(aim.aimDistance, resuming ? 11.0f : 8.0f);
        EXPECT_EQ(aim.longDistance, resuming ? 15.0f : 12.0f);
        // The test saves no mine or electro level, yet a resumed attempt must switch the mines on
        // and play the effect: the restore reaches these areas too.
        EXPECT_EQ(areas.MinesOn(), resuming);
        EXPECT_EQ(areas.effect->isPlaying(), resuming);
        EXPECT_EQ(save.GetUpgrade(UpgradeType::shootDistance), 1) << "restoring counts nothing";
        EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
    }
}

// The hero spawner restores the upgrades once the resumed hero is placed, before its first frame of play.
TEST(UpgradeManagerRestore, TheResumedHeroStartsWithItsSavedAim)
{
    UpgradeGame game;
    // The record is filled before Start, because the hero is spawned and its upgrades are restored
    // during it.
    SaveFile& save = SaveFile::instance();
    save.wavesave = 1; // attempts are kept, so the saved one survives the level's set-up
    save.gameData.currentSubWave = 3;
    save.SetUpgrade(UpgradeType::shootDistance);

    game.Start();

    const AimData& aim = game.entities().Get<AimData>(game.hero());
    EXPECT_EQ(aim.aimDistance, 11.0f);
    EXPECT_EQ(aim.longDistance, 15.0f);
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

} // namespace
