#include "FreshGameTest.h"

#include "app/Application.h"
#include "building/ShopZoneController.h"
#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "flow/LevelManager.h"
#include "flow/UpgradeCard.h"
#include "flow/UpgradesPanel.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/Components.h"
#include "simulation/WeaponComponents.h"
#include "simulation/WeaponModelChanger.h"
#include "simulation/state/MoneySO.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>
#include <string>

namespace
{

using ShopPurchase = FreshGameTest;

constexpr float kFrame = 1.0f / 30.0f;

// What the hero's right-hand weapon does with one pull of the trigger.
struct FirePower
{
    float fireRate = 0.0f; // seconds between shots
    int damage = 0;
    int hitAmount = 0;
    bool leftHandArmed = false;
};

FirePower ReadFirePower(Engine::EntityManager& entities)
{
    using namespace Characters::MachineGun;
    FirePower power;
    const WeaponModelChanger* hands = WeaponModelChanger::instance.Get();
    if (hands == nullptr)
    {
        return power;
    }
    const Engine::Entity right = hands->rightWeapon();
    if (const auto* rate = entities.TryGet<FireRateData>(right))
    {
        power.fireRate = rate->fireRate;
    }
    if (const auto* bullet = entities.TryGet<WeaponBullet>(right))
    {
        if (const auto* damage = entities.TryGet<SharedECS::Components::DamageData>(bullet->bullet))
        {
            power.damage = damage->damage;
        }
        if (const auto* hits = entities.TryGet<SharedECS::Components::BulletHitAmount>(bullet->bullet))
        {
            power.hitAmount = hits->hitAmount;
        }
    }
    power.leftHandArmed = hands->leftType() != CharacterWeaponType::none;
    return power;
}

// The card a player after firepower picks: a faster or harder shot, or a second gun.
const UpgradeCard* FirepowerCard()
{
    static const std::set<UpgradeType> kFirepower{UpgradeType::fireRate, UpgradeType::damage, UpgradeType::hitAmount,
                                                  UpgradeType::weapon};
    const UpgradesPanel* panel = Engine::SceneManager::FindObjectOfType<UpgradesPanel>();
    if (panel == nullptr || !panel->gameObject().activeInHierarchy())
    {
        return nullptr;
    }
    for (int i = 1; i <= 3; ++i)
    {
        const Engine::Transform* object = panel->transform().Find("Group/Card" + std::to_string(i));
        const UpgradeCard* card = object != nullptr ? object->gameObject().GetComponent<UpgradeCard>() : nullptr;
        if (card != nullptr && object->gameObject().activeInHierarchy() && card->settings() != nullptr &&
            kFirepower.count(card->settings()->type) != 0)
        {
            return card;
        }
    }
    return nullptr;
}

// End to end, as the game ships: the scripted player defends the base until its kills have dropped enough
// coins for the hero-upgrade zone's first level, walks into the zone and stands there; the zone takes the
// coins and opens the hero's cards; a tap on a firepower card closes them, and the hero's gun fires faster or
// harder from then on (or the empty hand gets a gun).
TEST_F(ShopPurchase, CoinsCollectedInPlayBuyAHeroCardThatMakesTheGunStronger)
{
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 20261226;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    Engine::EntityManager& entities = app.world().Entities();
    // It defends and collects; the test walks into the zone and takes the card itself.
    ScriptedPlayer player(ScriptedPlayer::Habits{.buyInShops = false, .pickCards = false});
    ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, 600));
    MoneySO* coins = app.runtime().assets().Load<MoneySO>("currency/coins").asset;
    ASSERT_NE(coins, nullptr);
    const ShopZoneController* zone = Managers::GameManager::instance->Level()->ShopZones().at(0).Get();
    ASSERT_NE(zone, nullptr);
    constexpr int kFirstPrice = 10;

    // 1. Defend and collect.
    int frame = 0;
    for (; frame < 30 * 180 && coins->value() < kFirstPrice + 2; ++frame)
    {
        player.Play(entities);
        app.Step(kFrame);
    }
    ASSERT_GE(coins->value(), kFirstPrice) << "too few coins after " << frame * kFrame << " s of play";
    const FirePower before = ReadFirePower(entities);
    ASSERT_GT(before.fireRate, 0.0f);
    ASSERT_GT(before.damage, 0);

    // 2. Walk into the zone and stand until the cards open (the game stops behind them).
    Joystick& joystick = *Joystick::instance;
    const glm::vec3 target = zone->transform().position();
    bool opened = false;
    for (int walk = 0; walk < 30 * 20 && !opened; ++walk)
    {
        const glm::vec3 hero = entities.Get<Engine::Translation>(Managers::HeroSpawner::instance->player()).Value;
        const glm::vec3 offset{target.x - hero.x, 0.0f, target.z - hero.z};
        joystick.input = glm::length(offset) > 0.4f ? glm::vec2(glm::normalize(offset).x, glm::normalize(offset).z)
                                                    : glm::vec2(0.0f);
        app.Step(kFrame);
        opened = Engine::Time::timeScale() == 0.0f && FirepowerCard() != nullptr;
    }
    ASSERT_TRUE(opened) << "the zone never opened the cards";
    EXPECT_EQ(SaveFile::instance().gameData.GetShopLevel(UpgradeMode::player), 1);

    // 3. Take the card once it has slid in, and play on.
    for (int slide = 0; slide < 15; ++slide)
    {
        app.Step(kFrame);
    }
    UpgradeCard* card = const_cast<UpgradeCard*>(FirepowerCard());
    ASSERT_NE(card, nullptr);
    const UpgradeType taken = card->settings()->type;
    SCOPED_TRACE(std::string(Engine::EnumName(taken)));
    card->Click();
    for (int after = 0; after < 30; ++after)
    {
        app.Step(kFrame);
    }
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "play goes on after the card";
    EXPECT_EQ(SaveFile::instance().GetUpgrade(taken), 1);

    const FirePower after = ReadFirePower(entities);
    switch (taken)
    {
    case UpgradeType::fireRate:
        EXPECT_LT(after.fireRate, before.fireRate) << "shots come sooner";
        break;
    case UpgradeType::damage:
        EXPECT_GT(after.damage, before.damage) << "each bullet hurts more";
        break;
    case UpgradeType::hitAmount:
        EXPECT_GT(after.hitAmount, before.hitAmount) << "each bullet goes through more enemies";
        break;
    default:
        EXPECT_TRUE(after.leftHandArmed && !before.leftHandArmed) << "the empty hand has a gun";
        break;
    }
}

} // namespace
