/*
 * Tests fence turrets from conversion through cards, resume and aiming to the loss and repair of
 * the fence they stand on. TurretScene places a shop with three turrets, and cards go straight to
 * that shop, which takes the counts from the save and changes the turret data and models at once.
 * Shooting and the reaction to fence health come from the two turret systems, so those tests must
 * step frames before they look. A turret is named throughout by its place in the shop's list.
 */
#include "BuildingTestSupport.h"

#include "building/FenceTurretData.h"
#include "building/FenceTurretShootSystem.h"
#include "building/FenceTurretVisualSystem.h"
#include "building/TurretShop.h"
#include "engine/conversion/SceneTransform.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/EnemyComponents.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace
{

using Engine::Entity;
using SharedECS::Components::BulletData;

// One turret object named `name`, at the origin, standing on its own fence.
std::string TurretTemplate(const std::string& name)
{
    // The name is repeated in every "#" reference, so that several copies under one shop each
    // point at their own models, shoot points and fence. It is pasted in unescaped and must be
    // plain text that is valid inside a JSON string.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "FenceTurretAuthoring", "_settings": "asset:turret_settings", "_normal": "#)" +
           name + R"(/Normal",
         "_upgraded": "#)" +
           name + R"(/Upgraded", "_stick": "#)" + name + R"(/Stick", "_normalShootPoint": "#)" + name +
           R"(/NormalPoint",
         "_upgradedShootPoint": "#)" +
           name + R"(/UpgradedPoint", "_connectedFences": ["#)" + name + R"(/Fence"]},
        {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}],
      "children": [
        {"name": "Normal", "components": [{"type": "MeshRenderer", "shape": "Box"}]},
        {"name": "Upgraded", "components": [{"type": "MeshRenderer", "shape": "Box"}]},
        {"name": "Stick", "components": [{"type": "MeshRenderer", "shape": "Cylinder"}]},
        {"name": "NormalPoint", "position": [0, 1, 0.5]},
        {"name": "UpgradedPoint", "position": [0, 1.5, 0.5]},
        {"name": "Fence", "position": [0, 0, 1], "components": [
          {"type": "EngineerBuildingAuthoring", "_health": 10, "_timePerHp": 1, "_buildOnStart": true}]}]})";
}

// The two bullets differ in speed, 20 and 30, so the velocity of a shot tells which template it
// came from. Both are kinematic with no gravity. Ranges and fire rates are indexed by card count,
// so two radius cards lead from 5 to 9.
std::map<std::string, std::string> TurretContent()
{
    std::map<std::string, std::string> files = {
        {"assets/turret_settings.json", R"({"type": "FenceTurretSettingsSO", "_distance": [5, 7, 9],
            "_fireRate": [1.0, 0.5], "normalBullet": "template:normal_bullet",
            "upgradedBullet": "template:upgraded_bullet", "rotationSpeed": 4})"},
        {"templates/normal_bullet.json",
         R"({"name": "Normal", "components": [{"type": "BulletDataAuthoring", "_speed": 20},
            {"type": "PhysicsShapeAuthoring", "shape": "Sphere", "size": [0.2, 0.2, 0.2], "isTrigger": true},
            {"type": "PhysicsBodyAuthoring", "motion": "Kinematic", "gravityFactor": 0}]})"},
        {"templates/upgraded_bullet.json",
         R"({"name": "Upgraded", "components": [{"type": "BulletDataAuthoring", "_speed": 30},
            {"type": "PhysicsShapeAuthoring", "shape": "Sphere", "size": [0.2, 0.2, 0.2], "isTrigger": true},
            {"type": "PhysicsBodyAuthoring", "motion": "Kinematic", "gravityFactor": 0}]})"},
        {"templates/shop.json", R"({"name": "Shop", "components": [{"type": "TurretShop", "shopType": "turret",
            "_settings": "asset:turret_settings", "_turrets": ["#T0", "#T1", "#T2"]}],
          "children": [)" + TurretTemplate("T0") +
                                    ", " + TurretTemplate("T1") + ", " + TurretTemplate("T2") + "]}"},
    };
    return files;
}

// A level with a turret shop holding three turrets (T0, T1, T2 at the origin, each on its own fence), the two
// turret systems as the game registers them, and enemies placed by the tests.
class TurretScene : public BuildingScene
{
public:
    // Adds the systems before the shop is placed, then gathers the turret objects in the same
    // order as the shop's list.
    TurretScene() : BuildingScene(TurretContent(), 0.125f)
    {
        AddAsRegistered<FenceTurretVisualSystem>(world().SimulationGroup());
        AddAsRegistered<FenceTurretShootSystem>(world().SimulationGroup());
        // A while into the level: a turret built now is past its first interval.
        game.StepFrames(8);
        // Eight frames of 0.125 s bring the clock to 1 s, which equals the level-0 interval of
        // 1.0. A new turret has a last shot time of 0, so without this wait it would hold its fire
        // for the first frames of a test.
        shopObject = &Place("shop");
        shop = shopObject->GetComponent<TurretShop>();
        for (int index = 0; index < 3; ++index)
        {
            // The index matches the order of "_turrets" in the template, so that Models(1) and
            // Data(1) speak of the same turret.
            turrets.push_back(&Child(*shopObject, "T" + std::to_string(index)));
        }
    }

    // Reads the shop's own list, in which a place that no turret filled holds Entity::Null.
    Entity TurretEntity(int index) { return shop->turretList().at(static_cast<size_t>(index)); }
    FenceTurretData& Data(int index) { return entities().Get<FenceTurretData>(TurretEntity(index)); }
    // The fence has no ConvertToEntity of its own in the template, so EntityOf cannot be used on
    // it and the entity is searched for by its scene transform.
    Entity FenceEntity(int index) { return EntityOfObject(Child(*turrets[static_cast<size_t>(index)], "Fence")); }
    // Which of normal, upgraded and mount show: "n", "u", "s" in that order.
    std::string Models(int index)
    {
        // An empty string means that all three are hidden. A built turret gives "ns" and an
        // upgraded one "us", since the marks are added in a fixed order.
        std::string shown;
        Engine::GameObject& turret = *turrets[static_cast<size_t>(index)];
        for (const auto& [path, mark] : {std::pair{"Normal", "n"}, {"Upgraded", "u"}, {"Stick", "s"}})
        {
            // Visibility is read from the renderer's enabled flag. The lookup relies on
            // TurretTemplate giving each of the three models a MeshRenderer.
            if (Child(turret, path).GetComponent<Engine::MeshRenderer>()->enabled())
            {
                shown += mark;
            }
        }
        return shown;
    }
    // An enemy here is just a position and EnemyData, with nothing that moves it. The order of
    // creation matters to the tests, because a tie in distance goes to the one created first.
    Entity Enemy(glm::vec3 position)
    {
        const Entity enemy = entities().Create<Engine::Translation>();
        entities().Get<Engine::Translation>(enemy).Value = position;
        entities().Add(enemy, Enemies::EnemyData{0});
        return enemy;
    }
    // The bullets alive, with their speeds (by their template's kind) and where they started.
    std::vector<std::pair<glm::vec3, glm::vec3>> Bullets()
    {
        // The converted bullet templates are not among the results: the row with no enemy in range
        // expects an empty list although both templates have been converted.
        std::vector<std::pair<glm::vec3, glm::vec3>> found;
        entities()
            .CreateQuery(
                Engine::QueryDesc().All<const BulletData, const Engine::Translation, const Engine::PhysicsVelocity>())
            .ForEach([&](const BulletData&, const Engine::Translation& at, const Engine::PhysicsVelocity& velocity)
                     { found.emplace_back(at.Value, velocity.Linear); });
        return found;
    }
    // Goes through all entities with a SceneTransform and compares addresses, so it finds the
    // entity tied to exactly this object, whatever its name. The result is Entity::Null when none
    // is tied to it.
    Entity EntityOfObject(Engine::GameObject& object)
    {
        const auto* scene = &object;
        Entity found = Entity::Null;
        entities().CreateQuery<const Engine::SceneTransform>().ForEach(
            [&](Entity entity, const Engine::SceneTransform& transform)
            {
                if (transform.Value.Get() == &scene->transform())
                {
                    found = entity;
                }
            });
        return found;
    }
    // Calls the shop directly, without the upgrade manager and without stepping a frame, so a test
    // can check the result right after the call. The save must be written first, because the shop
    // works out the turret or level from the saved count.
    void Card(UpgradeType type)
    {
        SaveFile::instance().SetUpgrade(type);
        shop->Upgrade(type);
    }

    // The scene owns the objects and the shop component. These pointers are valid only while it
    // lives.
    Engine::GameObject* shopObject = nullptr;
    TurretShop* shop = nullptr;
    std::vector<Engine::GameObject*> turrets;
};

// All three turrets have their data and bullets before any is bought. Building one later changes
// its state and models and does not create an entity.
TEST(FenceTurrets, ConvertHiddenAndUnbuiltIntoTheirPlacesInTheShopsList)
{
    TurretScene scene;
    ASSERT_EQ(scene.shop->turretList().size(), 3u);
    for (int index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        ASSERT_NE(scene.TurretEntity(index), Entity::Null);
        const FenceTurretData& turret = scene.Data(index);
        EXPECT_EQ(turret.state, FenceTurretState::notBuild);
        EXPECT_FALSE(turret.upgraded);
        EXPECT_EQ(turret.distance, 5.0f);
        EXPECT_EQ(turret.fireRate, 1.0f);
        EXPECT_EQ(turret.rotationSpeed, 4.0f);
        EXPECT_EQ(turret.lastShootTime, 0.0);
        EXPECT_NE(turret.normalBullet, Entity::Null);
        EXPECT_NE(turret.upgradedBullet, turret.normalBullet);
        EXPECT_EQ(scene.Models(index), "");
        // The three turrets share one position, so only the references in the template tell their
        // fences apart. FenceEntity finds the expected fence by another route, through the child
        // object.
        const auto& fences = scene.entities().GetBuffer<FenceTurretFence>(scene.TurretEntity(index));
        ASSERT_EQ(fences.size(), 1u);
        EXPECT_EQ(fences[0].fence, scene.FenceEntity(index));
    }
}

// Build cards fill the list from the front, and an upgrade card starts again from the front with
// its own count.
TEST(FenceTurrets, CardsBuildAndUpgradeInListOrderAndRaiseEveryTurret)
{
    TurretScene scene;
    scene.Card(UpgradeType::turretBuilt);
    EXPECT_EQ(scene.Data(0).state, FenceTurretState::normal);
    EXPECT_EQ(scene.Models(0), "ns");
    EXPECT_EQ(scene.Data(1).state, FenceTurretState::notBuild);
    scene.Card(UpgradeType::turretUpgrade);
    EXPECT_TRUE(scene.Data(0).upgraded);
    EXPECT_EQ(scene.Models(0), "us");
    // Two radius cards select entry 2 of [5, 7, 9] and one rate card selects entry 1 of [1.0,
    // 0.5]. The turrets at places 1 and 2 are still unbuilt and get the same values.
    scene.Card(UpgradeType::turretRadius);
    scene.Card(UpgradeType::turretRadius);
    scene.Card(UpgradeType::turretRate);
    for (int index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(scene.Data(index).distance, 9.0f) << "built or not";
        EXPECT_EQ(scene.Data(index).fireRate, 0.5f);
    }
}

// A card or a save naming a turret past the list is logged and skipped.
TEST(FenceTurrets, ACardPastTheListIsLoggedAndSkipped)
{
    TurretScene scene;
    // The place is the saved count minus one. Cards one to three name places 0 to 2, and the
    // fourth names place 3, which a list of three does not have.
    for (int card = 0; card < 4; ++card)
    {
        scene.Card(UpgradeType::turretBuilt);
    }
    EXPECT_EQ(scene.game.ErrorsContaining("names turret 3"), 1);
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_EQ(scene.Data(index).state, FenceTurretState::normal);
    }
}

// A listed object that never registered as a turret leaves an empty place: the card naming it is logged and
// skipped, and the cards after it go on.
TEST(FenceTurrets, APlaceNoTurretFilledIsLoggedAndSkipped)
{
    // Starts from the usual content and adds a second shop, whose first listed object is a bare
    // "Post" without turret authoring. Its place is kept and stays empty, so T1 remains at place
    // 1.
    std::map<std::string, std::string> files = TurretContent();
    files["templates/gap.json"] = R"({"name": "Gap", "components": [{"type": "TurretShop", "shopType": "turret",
        "_settings": "asset:turret_settings", "_turrets": ["#Post", "#T1"]}],
      "children": [{"name": "Post"}, )" +
                                  TurretTemplate("T1") + "]}";
    // The plain scene is enough here, since building a turret is done by the shop and needs
    // neither of the turret systems.
    BuildingScene scene(files, 0.125f);
    Engine::GameObject& shopObject = scene.Place("gap");
    TurretShop& shop = *shopObject.GetComponent<TurretShop>();
    EXPECT_EQ(shop.turretList().at(0), Entity::Null);
    SaveFile::instance().SetUpgrade(UpgradeType::turretBuilt);
    shop.Upgrade(UpgradeType::turretBuilt);
    EXPECT_EQ(scene.game.ErrorsContaining("names turret 0"), 1);
    // The skipped card still counts in the save. This second one makes the count 2 and so names
    // place 1, where T1 stands.
    SaveFile::instance().SetUpgrade(UpgradeType::turretBuilt);
    shop.Upgrade(UpgradeType::turretBuilt);
    EXPECT_EQ(scene.entities().Get<FenceTurretData>(shop.turretList().at(1)).state, FenceTurretState::normal);
}

// Fills the save without telling the shop, as it stands when an attempt is resumed, and then lets
// Restore rebuild everything from the counts alone.
TEST(FenceTurrets, AResumedAttemptGetsItsTurretsBack)
{
    TurretScene scene;
    SaveFile& save = SaveFile::instance();
    save.SetUpgrade(UpgradeType::turretBuilt);
    save.SetUpgrade(UpgradeType::turretBuilt);
    save.SetUpgrade(UpgradeType::turretUpgrade);
    save.SetUpgrade(UpgradeType::turretRadius);
    save.SetUpgrade(UpgradeType::turretRadius);
    scene.shop->Restore();

    // Two build cards cover places 0 and 1, while the single upgrade card reaches only place 0.
    // Both built turrets get range entry 2, which is 9.
    EXPECT_EQ(scene.Models(0), "us");
    EXPECT_TRUE(scene.Data(0).upgraded);
    EXPECT_EQ(scene.Models(1), "ns");
    EXPECT_FALSE(scene.Data(1).upgraded);
    for (int index = 0; index < 2; ++index)
    {
        EXPECT_EQ(scene.Data(index).state, FenceTurretState::normal);
        EXPECT_EQ(scene.Data(index).distance, 9.0f);
    }
    EXPECT_EQ(scene.Data(2).state, FenceTurretState::notBuild);

    // A third built later keeps the level-0 range until the next range or rate card.
    scene.Card(UpgradeType::turretBuilt);
    EXPECT_EQ(scene.Data(2).distance, 5.0f);
    scene.Card(UpgradeType::turretRate);
    // The rate card brings the range up as well, so a rate or range card writes both values from
    // their saved levels.
    EXPECT_EQ(scene.Data(2).distance, 9.0f);
}

// Each row places its enemies in order and names the one that should be shot at. The turret stands
// at the origin with the level-0 range of 5.
TEST(FenceTurrets, AimAtTheNearestEnemyInRange)
{
    struct Row
    {
        const char* name;
        std::vector<glm::vec3> enemies;
        // An index into `enemies`, which is also their order of creation.
        int target; // -1: no shot
    };
    // The range includes its limit, so an enemy at exactly 5 is a target. In the last row the
    // enemy is only 4 away along the ground, but its full distance is the square root of 32, about
    // 5.66, and that puts it out of range.
    const Row rows[] = {
        {"none in range", {{0, 0, 5.5f}}, -1},
        {"exactly at the range", {{0, 0, 5}}, 0},
        {"the nearer", {{4, 0, 0}, {0, 0, 3}}, 1},
        {"a tie keeps the earlier", {{3, 0, 0}, {0, 0, 3}}, 0},
        {"measured in three dimensions", {{0, 4, 4}}, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new scene for each row keeps the enemies, bullets and shot clock of one row out of the
        // next.
        TurretScene scene;
        scene.Card(UpgradeType::turretBuilt);
        for (const glm::vec3& enemy : row.enemies)
        {
            scene.Enemy(enemy);
        }
        scene.game.StepFrames(2); // the bullet of the first frame is made at the start of the second
        const std::vector<std::pair<glm::vec3, glm::vec3>> bullets = scene.Bullets();
        // The two frames cover 0.25 s, well under the interval of 1.0, so a turret with a target
        // has fired once and not twice.
        ASSERT_EQ(bullets.size(), row.target >= 0 ? 1u : 0u);
        if (row.target < 0)
        {
            // The exact comparison works because a turret without a target is not turned at all
            // and keeps the rotation it was placed with.
            EXPECT_EQ(scene.entities().Get<Engine::Rotation>(scene.TurretEntity(0)).Value,
                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            continue;
        }
        // From the shoot point at a point 1 up from the enemy's origin, at the normal bullet's speed.
        const auto& [start, velocity] = bullets[0];
        // In the row "the nearer" the target is the enemy at (0, 0, 3), so the aim point is (0, 1,
        // 3).
        const glm::vec3 aim = row.enemies[static_cast<size_t>(row.target)] + glm::vec3(0, 1, 0);
        EXPECT_NEAR(glm::length(velocity), 20.0f, 1e-3f);
        // The dot product of two unit vectors is 1 only when they point the same way. Measuring
        // from the bullet's own start avoids repeating the turned position of the shoot point
        // here.
        EXPECT_NEAR(glm::dot(glm::normalize(velocity), glm::normalize(aim - start)), 1.0f, 1e-5f);
        // The turret turned about the vertical axis only.
        const glm::vec3 facing =
            scene.entities().Get<Engine::Rotation>(scene.TurretEntity(0)).Value * glm::vec3(0, 0, 1);
        // A turn about the vertical axis keeps the forward vector level, so any tilt would show up
        // as a height other than 0.
        EXPECT_NEAR(facing.y, 0.0f, 1e-5f);
    }
}

// A turret on a destroyed fence hides, stops and keeps its shot clock; repaired, it shows and fires once its
// interval has passed.
TEST(FenceTurrets, ADestroyedFenceStopsItsTurretUntilRepaired)
{
    // The three cards build turret 0, upgrade it and build turret 1. The second turret stands on a
    // fence of its own and shows that the damage stays with one turret.
    TurretScene scene;
    scene.Card(UpgradeType::turretBuilt);
    scene.Card(UpgradeType::turretUpgrade);
    scene.Card(UpgradeType::turretBuilt);
    scene.Enemy(glm::vec3(0.0f, 0.0f, 3.0f));
    scene.game.StepFrames(1);
    // A copy of the time, to compare with later. It starts at 0 on conversion, so a value above 0
    // shows that the turret has fired.
    const double shot = scene.Data(0).lastShootTime;
    EXPECT_GT(shot, 0.0);

    // Health is written straight into the component. The systems notice it on the next frame,
    // which is why a step follows.
    scene.Health(scene.FenceEntity(0)).health = 0;
    scene.game.StepFrames(1);
    EXPECT_EQ(scene.Data(0).state, FenceTurretState::disabled);
    EXPECT_EQ(scene.Models(0), "");
    EXPECT_EQ(scene.Data(1).state, FenceTurretState::normal) << "the other turret's fence stands";
    const glm::quat held = scene.entities().Get<Engine::Rotation>(scene.TurretEntity(0)).Value;
    scene.Enemy(glm::vec3(3.0f, 0.0f, 0.0f)); // something else to turn to
    // Sixteen frames are 2 s, twice the firing interval, so a turret that was still working would
    // have fired again and moved its clock.
    scene.game.StepFrames(16);
    EXPECT_EQ(scene.Data(0).lastShootTime, shot);
    EXPECT_EQ(scene.entities().Get<Engine::Rotation>(scene.TurretEntity(0)).Value, held);

    // One point of health out of 10 is enough to bring the turret back; the fence need not be
    // whole.
    scene.Health(scene.FenceEntity(0)).health = 1;
    scene.game.StepFrames(1);
    EXPECT_EQ(scene.Data(0).state, FenceTurretState::normal);
    EXPECT_EQ(scene.Models(0), "us") << "the upgraded model comes back";
    // The shot falls in the same frame as the repair. The clock was kept while the turret was
    // disabled, so its interval had long passed.
    EXPECT_GT(scene.Data(0).lastShootTime, shot);
}

} // namespace
