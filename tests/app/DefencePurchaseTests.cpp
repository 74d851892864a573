#include "FreshGameTest.h"

#include "app/Application.h"
#include "building/FenceTurretData.h"
#include "building/MineData.h"
#include "building/MineShop.h"
#include "building/ShopZoneController.h"
#include "building/TurretShop.h"
#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "flow/UpgradeCard.h"
#include "flow/UpgradesPanel.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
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

using DefencePurchase = FreshGameTest;
using Engine::Entity;

constexpr float kFrame = 1.0f / 30.0f;

// The first level's shop zone named `name` (under DefenceZones).
ShopZoneController* Zone(const std::string& name)
{
    for (Engine::GameObject* root : Engine::SceneManager::activeScene().rootObjects())
    {
        if (Engine::Transform* zone = root->transform().Find("DefenceZones/" + name))
        {
            return zone->gameObject().GetComponent<ShopZoneController>();
        }
    }
    return nullptr;
}

// The card on the open panel that builds a turret.
UpgradeCard* BuildCard()
{
    UpgradesPanel* panel = Engine::SceneManager::FindObjectOfType<UpgradesPanel>();
    if (panel == nullptr || !panel->gameObject().activeInHierarchy())
    {
        return nullptr;
    }
    for (int i = 1; i <= 3; ++i)
    {
        Engine::Transform* object = panel->transform().Find("Group/Card" + std::to_string(i));
        UpgradeCard* card = object != nullptr ? object->gameObject().GetComponent<UpgradeCard>() : nullptr;
        if (card != nullptr && object->gameObject().activeInHierarchy() && card->settings() != nullptr &&
            card->settings()->type == UpgradeType::turretBuilt)
        {
            return card;
        }
    }
    return nullptr;
}

class Walker
{
public:
    Walker(Application& app, Engine::EntityManager& entities) : _app(app), _entities(entities) {}

    glm::vec3 Hero() const
    {
        return _entities.Get<Engine::Translation>(Managers::HeroSpawner::instance->player()).Value;
    }
    // One frame of walking toward `target` (standing once there).
    void Step(glm::vec3 target)
    {
        const glm::vec3 hero = Hero();
        const glm::vec3 offset{target.x - hero.x, 0.0f, target.z - hero.z};
        Joystick::instance->input = glm::length(offset) > 0.3f
                                        ? glm::vec2(glm::normalize(offset).x, glm::normalize(offset).z)
                                        : glm::vec2(0.0f);
        _app.Step(kFrame);
    }

private:
    Application& _app;
    Engine::EntityManager& _entities;
};

// End to end, as the game ships: the hero, with the coins for both, buys the first fence turret at the turret
// zone (taking the card that builds it) and the mines at the mine zone, then lowers its guns and waits inside
// the ring. Enemies die all the same: the turret on the south fence shoots them and the mines on the approaches
// blow them up.
TEST_F(DefencePurchase, ATurretAndTheMinesBoughtInPlayKillEnemies)
{
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 20261231;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    Engine::EntityManager& entities = app.world().Entities();
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, 600));
    MoneySO* coins = app.runtime().assets().Load<MoneySO>("currency/coins").asset;
    ASSERT_NE(coins, nullptr);
    coins->SetValue(40); // what a few minutes of collecting would give
    const Entity hero = Managers::HeroSpawner::instance->player();
    // Nothing may end the level while the hero shops and waits.
    entities.Add(hero, SharedECS::Components::IgnoreDamage{.ignore = false, .ignoreFromBonus = true});
    Walker walker(app, entities);

    // 1. The turret zone: stand until its cards open, then take the card that builds a turret.
    ShopZoneController* turrets = Zone("Turrets");
    ASSERT_NE(turrets, nullptr);
    bool opened = false;
    for (int frame = 0; frame < 30 * 20 && !opened; ++frame)
    {
        walker.Step(turrets->transform().position());
        opened = Engine::Time::timeScale() == 0.0f && BuildCard() != nullptr;
    }
    ASSERT_TRUE(opened) << "the turret zone never opened its cards";
    for (int slide = 0; slide < 15; ++slide)
    {
        app.Step(kFrame);
    }
    ASSERT_NE(BuildCard(), nullptr);
    BuildCard()->Click();
    app.Step(kFrame);
    ASSERT_NE(TurretShop::instance.Get(), nullptr);
    const Entity turret = TurretShop::instance->turretList().at(0);
    EXPECT_EQ(entities.Get<FenceTurretData>(turret).state, FenceTurretState::normal) << "the first turret is built";

    // 2. The mine zone: stand until the mines are placed at their sites.
    ShopZoneController* mines = Zone("Mines");
    ASSERT_NE(mines, nullptr);
    for (int frame = 0; frame < 30 * 20 && MineShop::Mines.empty(); ++frame)
    {
        walker.Step(mines->transform().position());
    }
    ASSERT_EQ(MineShop::Mines.size(), 8u) << "a mine at every site";

    // 3. Guns down: from now on only the defences can kill.
    const WeaponModelChanger& hands = *WeaponModelChanger::instance;
    for (const Entity weapon : {hands.rightWeapon(), hands.leftWeapon()})
    {
        if (auto* bullet = entities.TryGet<Characters::MachineGun::WeaponBullet>(weapon))
        {
            bullet->bullet = Entity::Null;
        }
    }

    // 4. Wait inside the ring, between the zones, and count the enemies that die.
    std::set<Entity> alive;
    int killed = 0;
    const glm::vec3 post{0.0f, 0.0f, -4.0f};
    for (int frame = 0; frame < 30 * 90 && !Managers::GameManager::instance->finish(); ++frame)
    {
        walker.Step(post);
        if (Managers::GameManager::instance->finish())
        {
            break; // whatever the end of the level does to the enemies is not the defences' doing
        }
        std::set<Entity> now;
        entities.CreateQuery<const Enemies::EnemyData>().ForEach([&](Entity enemy, const Enemies::EnemyData&)
                                                                 { now.insert(enemy); });
        for (const Entity enemy : alive)
        {
            killed += now.count(enemy) == 0 ? 1 : 0;
        }
        alive = std::move(now);
    }
    int blasted = 0;
    for (const Entity mine : MineShop::Mines)
    {
        const MineData* data = entities.TryGet<MineData>(mine);
        blasted += data != nullptr && !data->enabled ? 1 : 0;
    }
    EXPECT_GT(entities.Get<FenceTurretData>(turret).lastShootTime, 0.0) << "the turret fired";
    EXPECT_GE(blasted, 1) << "a mine blew up";
    EXPECT_GE(killed, 5) << "the defences killed enemies";
}

} // namespace
