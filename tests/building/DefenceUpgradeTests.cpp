/*
 * Builds a small level from JSON held in memory, converts it to entities, and checks the values
 * that the mine, the agro fence and the electro turret hold at the start and after upgrade cards.
 * The conversions publish their entities through static shop fields, and DefenceLevel picks them
 * up from there. A card is recorded in the save first, then handed to the upgrade manager, and the
 * tests read the components one frame later. The shop fields outlive a scene, so each level clears
 * them before it is placed and again when it ends.
 */
#include "BuildingTestSupport.h"

#include "building/AgroFenceData.h"
#include "building/AgroFenceShop.h"
#include "building/ElectroShop.h"
#include "building/MineData.h"
#include "building/MineShop.h"
#include "flow/UpgradeManager.h"
#include "simulation/ElectroComponents.h"
#include "simulation/EntitySpawner.h"
#include "simulation/Tags.h"
#include "simulation/WeaponComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Engine::Entity;
using SharedECS::Components::DamageData;
using SharedECS::Components::ElectroBulletData;
using SharedECS::Components::HealthData;
using SharedECS::Components::TurretData;

// The settings arrays are indexed by upgrade level, with entry 0 as the starting value. One radius
// card therefore moves the mine from 2 to 3. Neighbouring entries differ, so a test can tell from
// the value which level was applied.
std::map<std::string, std::string> DefenceContent()
{
    return {
        {"assets/mine.json", R"({"type": "MineSettingsSO", "_radius": [2, 3, 4], "_damage": [20, 40, 60],
            "_activationTime": 0.75})"},
        {"assets/agro.json", R"({"type": "AgroFenceSettingsSO", "_distance": [0, 1, 2], "_damage": [5, 9],
            "_health": [10, 30]})"},
        {"assets/electro.json", R"({"type": "TurretSettingsSO", "_fireRate": [2, 1.5], "_distance": [8, 10],
            "_radius": [2, 3], "_time": [1, 2], "_rotationSpeed": 5, "bullet": "template:charge"})"},
        {"templates/coin.json", R"({"name": "Coin"})"},
        {"templates/charge.json", R"({"name": "Charge", "components": [
            {"type": "ElectroBulletAuthoring", "_settings": "asset:electro"}]})"},
        {"templates/level.json", R"({"name": "Level", "components": [
            {"type": "EntitySpawner", "_collectible": "template:coin"},
            {"type": "UpgradeManager", "_mineSettings": "asset:mine", "_agroFenceSettings": "asset:agro",
             "_electroTurretSettings": "asset:electro"}],
          "children": [
            {"name": "Mine", "components": [
                {"type": "MineAuthoring", "_settings": "asset:mine", "_model": "#Mine/Model"},
                {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}],
             "children": [{"name": "Model"}]},
            {"name": "Agro", "components": [
                {"type": "EngineerBuildingAuthoring", "_health": 10, "_timePerHp": 1, "_buildOnStart": true},
                {"type": "AgroFenceModelsAuthoring", "_model": "#Agro/Model", "_colliders": ["#Agro/Zone"],
                 "_agroFenceSettings": "asset:agro"},
                {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}],
             "children": [{"name": "Model"}, {"name": "Zone"}]},
            {"name": "Electro", "components": [
                {"type": "ElectroTurretAuthoring", "_settings": "asset:electro", "_shootPoint": "#Electro/Muzzle"},
                {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}],
             "children": [{"name": "Muzzle", "position": [0, 1, 0.5]}]}]})"},
    };
}

// The level of these tests: a mine, an agro fence and the electro turret with its charge, converted at their
// level-0 values, and the upgrade manager that the cards and a resume go through.
class DefenceLevel : public BuildingScene
{
public:
    // The base constructor has already written the content and built an empty scene, so the game
    // is running by the time this body places the level.
    DefenceLevel() : BuildingScene(DefenceContent(), 0.125f)
    {
        // These registries are static. An entry left by an earlier level would take place 0 and
        // the lookups below would return an entity of another world, so the clearing has to come
        // before Place.
        MineShop::Mines.clear();
        AgroFenceShop::Fences.clear();
        ElectroShop::electroTurret = Entity::Null;
        level = &Place("level");
        mine = MineShop::Mines.at(0);
        agro = AgroFenceShop::Fences.at(0);
        electro = ElectroShop::electroTurret;
        // This is the converted entity of the charge template, not a fired charge. The tests
        // compare the turret's bullet with it and read the radius and time upgrades from it.
        charge = EntitySpawner::instance->GetConverted(Engine::TemplateRef("charge"));
        game.StepFrames(1); // the manager's first frame
    }
    // The body runs before the base class destroys the game, so the static fields let go of their
    // entities while the world still exists.
    ~DefenceLevel()
    {
        MineShop::Mines.clear();
        AgroFenceShop::Fences.clear();
        ElectroShop::electroTurret = Entity::Null;
    }

    // A card of `mode` raising `type`, as the card panel applies it; its values land at the end of the frame.
    void Card(UpgradeMode mode, UpgradeType type)
    {
        // The save comes first because the manager takes the new values from the saved levels.
        // With the order swapped, the card would apply the level before it.
        SaveFile::instance().SetUpgrade(type);
        Managers::UpgradeManager::instance->Upgrade(mode, type);
        game.StepFrames(1);
    }

    // Borrowed pointer: the scene owns the placed object.
    Engine::GameObject* level = nullptr;
    Entity mine = Entity::Null;
    Entity agro = Entity::Null;
    Entity electro = Entity::Null;
    Entity charge = Entity::Null;
};

// Checks entry 0 of each settings array after conversion, with no card played.
TEST(DefenceConversion, EachDefenceStartsAtItsFirstLevel)
{
    DefenceLevel scene;
    Engine::EntityManager& entities = scene.entities();
    EXPECT_EQ(entities.Get<DamageData>(scene.mine).damage, 20);
    const MineData& mine = entities.Get<MineData>(scene.mine);
    EXPECT_EQ(mine.radius, 2.0f);
    EXPECT_EQ(mine.activationTime, 0.75f);
    EXPECT_TRUE(mine.enabled);
    EXPECT_FALSE(mine.mineActivated);

    EXPECT_EQ(entities.Get<DamageData>(scene.agro).damage, 5);
    EXPECT_EQ(entities.Get<AgroFenceData>(scene.agro).Distance, 0);
    EXPECT_FALSE(entities.Get<AgroFenceData>(scene.agro).CanDamage);

    ASSERT_NE(scene.electro, Entity::Null) << "the turret publishes itself to the electro shop";
    EXPECT_TRUE(entities.Has<Engine::Disabled>(scene.electro)) << "off until the electro turret is bought";
    const TurretData& turret = entities.Get<TurretData>(scene.electro);
    EXPECT_EQ(turret.fireRate, 2.0f);
    EXPECT_EQ(turret.distance, 8.0f);
    EXPECT_EQ(turret.rotationSpeed, 5.0f);
    EXPECT_NE(turret.shootPoint, Entity::Null);
    // The turret refers to the same entity that the spawner returns for the template, so a change
    // to that entity's data is a change to what the turret fires.
    EXPECT_EQ(entities.Get<Characters::MachineGun::WeaponBullet>(scene.electro).bullet, scene.charge);
    const ElectroBulletData& charge = entities.Get<ElectroBulletData>(scene.charge);
    EXPECT_EQ(charge.radius, 2.0f);
    EXPECT_EQ(charge.actionTime, 1.0f);
    EXPECT_TRUE(entities.Has<SharedECS::Tags::LookAtVelocityTag>(scene.charge));
}

TEST(DefenceUpgrades, TheCardsReachTheMinesTheAgroFenceAndTheElectroTurret)
{
    DefenceLevel scene;
    Engine::EntityManager& entities = scene.entities();

    // A used mine stays used through damage and radius cards; the refresh card arms it again.
    entities.Get<MineData>(scene.mine) = MineData{2.0f, true, false, 0.0f};
    // The fuse was just set to 0, so the 0.75 expected below can only come from a card writing the
    // settings value back.
    scene.Card(UpgradeMode::mine, UpgradeType::mineDamage);
    scene.Card(UpgradeMode::mine, UpgradeType::mineRadius);
    // Each kind of card counts its own level: one damage card gives 40 and one radius card gives
    // 3, both from entry 1.
    EXPECT_EQ(entities.Get<DamageData>(scene.mine).damage, 40);
    EXPECT_EQ(entities.Get<MineData>(scene.mine).radius, 3.0f);
    EXPECT_EQ(entities.Get<MineData>(scene.mine).activationTime, 0.75f) << "the fuse is set back";
    EXPECT_FALSE(entities.Get<MineData>(scene.mine).enabled);
    scene.Card(UpgradeMode::mine, UpgradeType::mineRefresh);
    EXPECT_TRUE(entities.Get<MineData>(scene.mine).enabled);
    EXPECT_FALSE(entities.Get<MineData>(scene.mine).mineActivated);

    // The agro fence's cards wait for its purchase; then health, zone and damage follow the saved levels.
    scene.Card(UpgradeMode::agroFence, UpgradeType::agroFenceDamage);
    EXPECT_EQ(entities.Get<DamageData>(scene.agro).damage, 5) << "not bought yet";
    // The purchase is only written to the save here. The manager learns of it when the next agro
    // card runs.
    SaveFile::instance().SetUpgrade(UpgradeType::agroFenceBuilt);
    scene.Card(UpgradeMode::agroFence, UpgradeType::agroFenceHealth);
    scene.Card(UpgradeMode::agroFence, UpgradeType::agroFenceDistance);
    scene.Card(UpgradeMode::agroFence, UpgradeType::agroFenceDistance);
    // No damage card was played after the purchase. The 9 comes from the earlier one, whose level
    // stayed in the save and is applied along with the later cards.
    EXPECT_EQ(entities.Get<DamageData>(scene.agro).damage, 9);
    EXPECT_EQ(entities.Get<HealthData>(scene.agro).startHealth, 30);
    // The health card raises the maximum from 10 to 30 without healing, so a fence at 10 stays at
    // 10.
    EXPECT_EQ(entities.Get<HealthData>(scene.agro).health, 10) << "health is kept";
    EXPECT_EQ(entities.Get<AgroFenceData>(scene.agro).Distance, 2);

    // The electro cards set the turret's rate and range and the charge template's stun.
    for (const UpgradeType type :
         {UpgradeType::electroRate, UpgradeType::electroDistance, UpgradeType::electroRadius, UpgradeType::electroTime})
    {
        // One card of each type selects entry 1 of its array. No electro purchase is saved
        // beforehand, so these values land without one, unlike those of the agro fence.
        scene.Card(UpgradeMode::electro, type);
    }
    EXPECT_EQ(entities.Get<TurretData>(scene.electro).fireRate, 1.5f);
    EXPECT_EQ(entities.Get<TurretData>(scene.electro).distance, 10.0f);
    EXPECT_EQ(entities.Get<ElectroBulletData>(scene.charge).radius, 3.0f);
    EXPECT_EQ(entities.Get<ElectroBulletData>(scene.charge).actionTime, 2.0f);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(scene.game.errors().empty()) << scene.game.errors().front();
}

} // namespace
