#include "FreshGameTest.h"

#include "app/Application.h"
#include "building/AllyGirlShop.h"
#include "building/CarComponents.h"
#include "building/CarShop.h"
#include "building/EngineeringShop.h"
#include "building/SoldierData.h"
#include "building/SoldierShop.h"
#include "building/SoldierSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/UpgradeManager.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/WeaponComponents.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>
#include <string>

namespace
{

using DefenderPlay = FreshGameTest;

constexpr float kFrame = 1.0f / 30.0f;

// The first level as it ships, started, with a hero that holds no weapon and takes no damage, so whatever
// dies is killed by the defenders.
struct DefendedLevel
{
    DefendedLevel()
    {
        ApplicationOptions options;
        options.firstScene = 1;
        options.randomSeed = 20261231;
        app = std::make_unique<Application>(options);
        EXPECT_EQ(app->Start(), "");
        SaveFile::instance().gameData.rightHand = CharacterWeaponType::none;
        EXPECT_TRUE(player.PlayUntilStarted(*app, kFrame, 600));
        const Engine::Entity hero = Managers::HeroSpawner::instance->player();
        app->world().Entities().Add(hero,
                                    SharedECS::Components::IgnoreDamage{.ignore = false, .ignoreFromBonus = true});
    }

    Engine::EntityManager& entities() { return app->world().Entities(); }

    std::unique_ptr<Application> app;
    ScriptedPlayer player;
};

} // namespace

// End to end: four soldiers bought at the soldier shop walk from its spawn point to the base's four posts, stand
// there and shoot; enemies that come in range die by their fire alone.
TEST_F(DefenderPlay, SoldiersBoughtAtTheShopHoldThePostsAndKillEnemies)
{
    DefendedLevel level;
    SoldierShop* shop = Engine::SceneManager::FindObjectOfType<SoldierShop>();
    ASSERT_NE(shop, nullptr);
    for (int i = 0; i < 4; ++i)
    {
        shop->OnUpgrade(); // what the zone calls for each level paid
    }
    EXPECT_EQ(SaveFile::instance().gameData.soldierAmount, 4);
    Engine::World& world = level.app->world();
    const std::vector<SharedECS::Components::SoldierPointData>& posts =
        *world.GetExistingSystem<SoldierSystem>()->soldierPoints;
    ASSERT_EQ(posts.size(), 4u);

    Engine::EntityQuery& soldiers = world.Entities().CreateQuery(Engine::QueryDesc().All<SoldierData>());
    auto soldiersAtPosts = [&]
    {
        int standing = 0;
        soldiers.ForEach(
            [&](Engine::Entity soldier, SoldierData& data)
            {
                const glm::vec3 at = level.entities().Get<Engine::Translation>(soldier).Value;
                if (data.state == SoldierState::shooting && data.pointIndex >= 0 &&
                    glm::distance(at, posts[size_t(data.pointIndex)].pos) < SoldierSystem::kArrivalDistance)
                {
                    ++standing;
                }
            });
        return standing;
    };
    int frame = 0;
    for (; frame < 30 * 20 && soldiersAtPosts() < 4; ++frame)
    {
        level.app->Step(kFrame);
    }
    ASSERT_EQ(soldiersAtPosts(), 4) << "after " << frame << " frames";
    EXPECT_EQ(soldiers.Count(), 4);

    for (frame = 0; frame < 30 * 90 && Managers::GameManager::instance->enemiesKilled() < 5; ++frame)
    {
        level.app->Step(kFrame);
    }
    EXPECT_GE(Managers::GameManager::instance->enemiesKilled(), 5) << "the soldiers killed too few in 90 s";
}

// End to end: an engineer bought at the engineering shop walks to a damaged fence of the ring, works at it and
// brings it back to full health, then stands idle with nothing left to repair.
TEST_F(DefenderPlay, AnEngineerRepairsADamagedFenceToFull)
{
    DefendedLevel level;
    Engine::EntityManager& entities = level.entities();
    Engine::EntityQuery& fences = entities.CreateQuery(Engine::QueryDesc().All<SavedFenceData, EngineerTarget>());
    ASSERT_GT(fences.Count(), 0) << "the first level has no fence ring";
    const Engine::Entity fence = fences.ToEntityArray().front();
    auto& health = entities.Get<SharedECS::Components::HealthData>(fence);
    ASSERT_GT(health.startHealth, 3);
    health.health = health.startHealth - 3;

    EngineeringShop* shop = Engine::SceneManager::FindObjectOfType<EngineeringShop>();
    ASSERT_NE(shop, nullptr);
    shop->OnUpgrade();
    EXPECT_EQ(SaveFile::instance().gameData.engineerAmount, 1);

    bool worked = false;
    int frame = 0;
    for (; frame < 30 * 60 && entities.Get<SharedECS::Components::HealthData>(fence).health <
                                  entities.Get<SharedECS::Components::HealthData>(fence).startHealth;
         ++frame)
    {
        level.app->Step(kFrame);
        worked = worked || entities.Get<EngineerTarget>(fence).worker != Engine::Entity::Null;
    }
    const auto& repaired = entities.Get<SharedECS::Components::HealthData>(fence);
    EXPECT_EQ(repaired.health, repaired.startHealth) << "after " << frame << " frames";
    EXPECT_TRUE(worked) << "no engineer ever claimed the fence";
    EXPECT_EQ(entities.Get<EngineerTarget>(fence).worker, Engine::Entity::Null) << "the worker stays claimed";
}

// End to end: the car bought at its shop starts at the first point of its route around the fence ring and
// drives round it, point after point, at ground height.
TEST_F(DefenderPlay, TheCarBoughtAtItsShopDrivesRoundTheRing)
{
    DefendedLevel level;
    CarShop* shop = Engine::SceneManager::FindObjectOfType<CarShop>();
    ASSERT_NE(shop, nullptr);
    shop->OnUpgrade();
    level.app->Step(kFrame);
    const Engine::Entity car = CarShop::car;
    ASSERT_NE(car, Engine::Entity::Null);
    Engine::EntityManager& entities = level.entities();
    std::vector<int32_t> passed{entities.Get<CarData>(car).waypoint};
    for (int frame = 0; frame < 30 * 60 && passed.size() < 6; ++frame)
    {
        level.app->Step(kFrame);
        const int32_t now = entities.Get<CarData>(car).waypoint;
        if (now != passed.back())
        {
            passed.push_back(now);
        }
    }
    EXPECT_EQ(passed, (std::vector<int32_t>{1, 2, 3, 0, 1, 2}));
    EXPECT_NEAR(entities.Get<Engine::Translation>(car).Value.y, 0.0f, 1e-4f);
}

namespace
{

// The ally's gun and bullet and the car's values as the entities hold them now.
struct DefenderValues
{
    float allyFireRate = 0.0f;
    float allyAngle = 0.0f;
    int allyBullets = 0;
    int allyDamage = 0;
    float carSpeed = 0.0f;
    int carDamage = 0;
    float carImpulse = 0.0f;

    bool operator==(const DefenderValues&) const = default;
};

DefenderValues ReadDefenders(Engine::EntityManager& entities)
{
    using namespace Characters::MachineGun;
    using namespace SharedECS::Components;
    DefenderValues values;
    const Engine::Entity ally = AllyGirlShop::Ally;
    if (const auto* rate = entities.TryGet<FireRateData>(ally))
    {
        values.allyFireRate = rate->fireRate;
    }
    if (const auto* angle = entities.TryGet<FireAngleData>(ally))
    {
        values.allyAngle = angle->angle;
    }
    if (const auto* gun = entities.TryGet<WeaponBullet>(ally))
    {
        values.allyBullets = gun->bulletAmount;
        if (const auto* damage = entities.TryGet<DamageData>(gun->bullet))
        {
            values.allyDamage = damage->damage;
        }
    }
    const Engine::Entity car = CarShop::car;
    if (const auto* data = entities.TryGet<CarData>(car))
    {
        values.carSpeed = data->speed;
    }
    if (const auto* damage = entities.TryGet<DamageData>(car))
    {
        values.carDamage = damage->damage;
    }
    if (const auto* impulse = entities.TryGet<BulletImpulse>(car))
    {
        values.carImpulse = impulse->impulse;
    }
    return values;
}

// The shipped settings (assets/weapons/ally_gun and assets/defenders/car) at levels 0 and at the levels the
// tests below take: two damage cards, one spread card and one fire-rate card for the ally; one speed, two
// damage and one knock-back card for the car.
const DefenderValues kFirstLevel{0.45f, 20.0f, 3, 5, 4.0f, 30, 80.0f};
const DefenderValues kUpgraded{0.4f, 30.0f, 4, 9, 5.0f, 60, 110.0f};

void TakeTheCards()
{
    SaveFile& save = SaveFile::instance();
    for (const UpgradeType type :
         {UpgradeType::allyGirlDamage, UpgradeType::allyGirlDamage, UpgradeType::allyGirlAngleAmount,
          UpgradeType::allyGirlFireRate, UpgradeType::carSpeed, UpgradeType::carDamage, UpgradeType::carDamage,
          UpgradeType::carImpulse})
    {
        save.SetUpgrade(type);
    }
}

} // namespace

// Bought in play, the ally and the car start at their first levels; the cards taken then reach them.
TEST_F(DefenderPlay, CardsTakenInPlayReachTheAllyAndTheCar)
{
    DefendedLevel level;
    Engine::SceneManager::FindObjectOfType<AllyGirlShop>()->OnUpgrade();
    Engine::SceneManager::FindObjectOfType<CarShop>()->OnUpgrade();
    level.app->Step(kFrame);
    ASSERT_NE(AllyGirlShop::Ally, Engine::Entity::Null);
    ASSERT_NE(CarShop::car, Engine::Entity::Null);
    EXPECT_EQ(ReadDefenders(level.entities()), kFirstLevel);

    TakeTheCards();
    Managers::UpgradeManager::instance->Upgrade(UpgradeMode::allyGirl, UpgradeType::allyGirlDamage);
    Managers::UpgradeManager::instance->Upgrade(UpgradeMode::car, UpgradeType::carSpeed);
    level.app->Step(kFrame);
    EXPECT_EQ(ReadDefenders(level.entities()), kUpgraded);
}

// A resumed attempt in which both were bought and upgraded places them again and gives them their saved
// levels, whichever comes first: their placing or the restoring of the upgrades.
TEST_F(DefenderPlay, AResumedAttemptGivesTheAllyAndTheCarTheirSavedCards)
{
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 20261231;
    Application app(options);
    ASSERT_EQ(app.Start(), "");
    SaveFile::MidGameSave& attempt = SaveFile::instance().gameData;
    for (const UpgradeMode mode : {UpgradeMode::allyGirl, UpgradeMode::car})
    {
        attempt.SetShopItemBuilt(mode);
        attempt.SetShopLevel(mode);
    }
    TakeTheCards();
    ASSERT_TRUE(attempt.WasSavedMidGame());
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, 600));
    app.Step(kFrame);
    ASSERT_NE(AllyGirlShop::Ally, Engine::Entity::Null);
    ASSERT_NE(CarShop::car, Engine::Entity::Null);
    EXPECT_EQ(ReadDefenders(app.world().Entities()), kUpgraded);
}
