/*
 * Places shop templates in a running test game, buys from them through OnUpgrade and checks what
 * appears in the scene, the save record, the opened cards and the analytics events. FamilyGame
 * wraps the game and its recorders; ShopTemplates supplies the JSON that Place instantiates. The
 * shops share static state: registries of entities, instance pointers and the SaveFile record.
 * Order therefore matters: a resumed attempt is written to the save before Place, because the shop
 * restores its items as it starts, while a registry entry is set after Place, because a waking
 * shop clears it.
 */
#include "ShopTestSupport.h"

#include "building/AgroFenceShop.h"
#include "building/AllyGirlShop.h"
#include "building/CarMoveSystem.h"
#include "building/CarShop.h"
#include "building/ElectroShop.h"
#include "building/EngineeringShop.h"
#include "building/GeneralShop.h"
#include "building/MineShop.h"
#include "building/SoldierShop.h"
#include "building/TurretShop.h"
#include "engine/core/EnumNames.h"
#include "engine/ecs/World.h"
#include "engine/render/ParticleSystem.h"
#include "flow/UIManager.h"
#include "harness/VectorExpectations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records whether the turret shop had woken when it woke itself.
class WakeProbe final : public Engine::Behaviour
{
public:
    // FamilyGame's constructor registers this type, which lets the turret template name it as a
    // component.
    OUTPOST_FIELDS(WakeProbe);
    bool sawTurretShop = false;

protected:
    // The instance pointer converts to true only if TurretShop has already set it, so the flag
    // captures the wake order at this very moment.
    void Awake() override { sawTurretShop = static_cast<bool>(TurretShop::instance); }
};

// A spawn effect that only plays when asked.
constexpr const char* kEffect = R"({"type": "ParticleSystem", "playOnAwake": false, "looping": false})";

// The shops of these tests, each as the template "shops/<name>", with the templates they place: "unit" (a
// soldier, an engineer, the ally), "mine", "mine_effect" and "car".
std::map<std::string, std::string> ShopTemplates()
{
    // A std::string is needed here because the raw literals below are joined to it with +, which
    // two character pointers do not support.
    const std::string effect = kEffect;
    return {
        {"templates/unit.json", R"({"name": "Unit"})"},
        {"templates/mine.json", R"({"name": "Mine"})"},
        {"templates/mine_effect.json", R"({"name": "MineEffect"})"},
        {"templates/car.json", R"({"name": "Car"})"},
        {"templates/shops/soldier.json",
         R"({"name": "Shop", "position": [10, 0, 0], "components": [
            {"type": "SoldierShop", "shopType": "soldier", "_prefab": "template:unit", "_spawnPoint": "#Spawn",
             "_spawnEffect": "#Effect"}],
            "children": [{"name": "Spawn", "position": [1, 0, 2], "rotation": [0, 90, 0]},
                         {"name": "Effect", "components": [)" +
             effect + R"(]}]})"},
        {"templates/shops/engineer.json",
         R"({"name": "Shop", "position": [10, 0, 0], "components": [
            {"type": "EngineeringShop", "shopType": "engineer", "_prefab": "template:unit", "_spawnPoint": "#Spawn",
             "_spawnEffect": "#Effect"}],
            "children": [{"name": "Spawn", "position": [1, 0, 2], "rotation": [0, 90, 0]},
                         {"name": "Effect", "components": [)" +
             effect + R"(]}]})"},
        {"templates/shops/mine.json",
         R"({"name": "Shop", "position": [10, 0, 0], "components": [
            {"type": "MineShop", "shopType": "mine", "_effect": "template:mine_effect", "_mine": "template:mine",
             "_waypoints": ["#A", "#B"]}],
            "children": [{"name": "A", "position": [2, 0, 3], "rotation": [0, 90, 0]},
                         {"name": "B", "position": [-2, 0, 5], "rotation": [0, -45, 0]}]})"},
        {"templates/shops/electro.json",
         R"({"name": "Shop", "components": [{"type": "ElectroShop", "shopType": "electro", "_effect": "#Effect"}],
            "children": [{"name": "Effect", "components": [)" +
             effect + R"(]}]})"},
        {"templates/shops/agro.json",
         R"({"name": "Shop", "components": [{"type": "AgroFenceShop", "shopType": "agroFence"}]})"},
        {"templates/shops/general.json",
         R"({"name": "Shop", "components": [{"type": "GeneralShop", "shopType": "player"}]})"},
        {"templates/shops/turret.json",
         R"({"name": "Shop", "components": [{"type": "WakeProbe"}, {"type": "TurretShop", "shopType": "turret"}]})"},
        {"templates/shops/car.json",
         R"({"name": "Shop", "components": [
            {"type": "CarShop", "shopType": "car", "_effect": "#Effect", "_car": "template:car",
             "_waypoints": ["#Route/A", "#Route/B", "#Route/C"]}],
            "children": [{"name": "Effect", "components": [)" +
             effect + R"(]},
                         {"name": "Route", "children": [
                            {"name": "A", "position": [5, 2, 5], "rotation": [0, 180, 0]},
                            {"name": "B", "position": [-5, 0, 5]},
                            {"name": "C", "position": [0, -1, -5]}]}]})"},
        {"templates/shops/ally.json",
         R"({"name": "Shop", "position": [0, 0, 4], "components": [
            {"type": "AllyGirlShop", "shopType": "allyGirl", "_prefab": "template:unit", "_spawnPoint": "#Spawn"}],
            "children": [{"name": "Spawn", "position": [3, 0, 0], "rotation": [0, 60, 0]}]})"},
        {"templates/shops/ally_other_type.json",
         R"({"name": "Shop", "components": [
            {"type": "AllyGirlShop", "shopType": "turret", "_prefab": "template:unit", "_spawnPoint": "#"}]})"},
        {"templates/shops/all.json",
         R"({"name": "Shops", "children": [
            {"name": "Mines", "components": [{"type": "MineShop", "shopType": "mine", "_mine": "template:mine",
                                               "_waypoints": ["#Mines"]}]},
            {"name": "Fences", "components": [{"type": "AgroFenceShop", "shopType": "agroFence"}]},
            {"name": "Electro", "components": [{"type": "ElectroShop", "shopType": "electro"}]},
            {"name": "Car", "components": [{"type": "CarShop", "shopType": "car", "_car": "template:car",
                                            "_waypoints": ["#Car"]}]},
            {"name": "Turrets", "components": [{"type": "TurretShop", "shopType": "turret"}]},
            {"name": "Ally", "components": [{"type": "AllyGirlShop", "shopType": "allyGirl", "_prefab": "template:unit",
                                             "_spawnPoint": "#Ally"}]}]})"},
    };
}

// The shop scene with the car's driving in the world; shops are placed once the level has started, so the save
// record's attempt is the one a test sets up.
class FamilyGame
{
public:
    // The callback adds the probe to the component registry, without which the "WakeProbe" entry
    // in the turret template would name an unknown type.
    FamilyGame()
        : shops(ShopTemplates(), ShopGame::kFrameSeconds,
                [](Engine::ComponentTypeRegistry& registry) { registry.Register<WakeProbe>(); })
    {
        // The driving system has to exist before a car shop is placed, since that shop hands its
        // route to it.
        shops.game.world().SimulationGroup().Add<CarMoveSystem>();
        shops.game.StepFrames(1);
    }

    // Places "shops/<name>" and runs a frame, so its Start has run.
    Engine::GameObject* Place(const std::string& name)
    {
        // Instantiate wakes the new object and the frame after it runs Start. Tests that look for
        // restored items rely on this frame, and anything Start reads from the save must be set
        // before the call.
        Engine::GameObject* object = Engine::Instantiate(Engine::TemplateRef("shops/" + name));
        EXPECT_NE(object, nullptr) << name;
        shops.game.StepFrames(1);
        return object;
    }

    template <class T>
    T& Shop(const std::string& name)
    {
        // Looks the component up on the root of the placed template, so the shop has to sit there
        // and not on a child. The "all" template keeps its shops on children and is placed with
        // Place instead.
        T* shop = Place(name)->GetComponent<T>();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }

    // The placed objects named `name` (every placed template is a root of the scene).
    static std::vector<Engine::GameObject*> Placed(const std::string& name)
    {
        // Names must match exactly, so "Mine" does not pick up "MineEffect". The result keeps the
        // order of the scene's roots, and the mine tests rely on it when they pair the first mine
        // with the first waypoint.
        std::vector<Engine::GameObject*> found;
        for (Engine::GameObject* root : Engine::SceneManager::activeScene().rootObjects())
        {
            if (root->name() == name)
            {
                found.push_back(root);
            }
        }
        return found;
    }

    static bool Playing(Engine::GameObject& shop, const char* effect)
    {
        // The path is relative to the shop and must lead to an object with a ParticleSystem, so
        // this suits only templates that have such a child. Because the effect is set not to play
        // on waking, a playing one was started by the shop.
        return shop.transform().Find(effect)->gameObject().GetComponent<Engine::ParticleSystem>()->isPlaying();
    }

    // Returned by reference, so that a test can prepare an attempt in the very record the shops
    // read and later see what they wrote.
    SaveFile::MidGameSave& save() { return SaveFile::instance().gameData; }

    // The analytics events of that name logged so far.
    std::vector<RecordedEvent> Events(const std::string& name) const
    {
        std::vector<RecordedEvent> found;
        for (const RecordedEvent& event : shops.analytics.events)
        {
            if (event.name == name)
            {
                found.push_back(event);
            }
        }
        return found;
    }

    ShopGame shops;
};

// Compares world space, so expected positions include the shop's own offset. The absolute dot
// product accepts a quaternion and its negation, which describe the same rotation.
void ExpectAt(const Engine::GameObject& object, glm::vec3 position, glm::quat rotation)
{
    ExpectVecNear(position, object.transform().position());
    const glm::quat actual = object.transform().rotation();
    EXPECT_NEAR(std::abs(glm::dot(actual, rotation)), 1.0f, 1e-5f) << "rotation";
}

glm::quat Yaw(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The identity rotation, with w given first.
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

TEST(MineShop, TheFirstPurchaseBuildsAMineAndAnEffectAtEveryWaypointTheSecondOpensTheCards)
{
    FamilyGame family;
    MineShop& shop = family.Shop<MineShop>("mine");
    // Nothing is marked built in the save, so starting the shop alone must not place a mine.
    EXPECT_THAT(FamilyGame::Placed("Mine"), IsEmpty());

    shop.OnUpgrade();

    const std::vector<Engine::GameObject*> mines = FamilyGame::Placed("Mine");
    const std::vector<Engine::GameObject*> effects = FamilyGame::Placed("MineEffect");
    ASSERT_EQ(mines.size(), 2u);
    ASSERT_EQ(effects.size(), 2u);
    // Waypoint A at (2, 0, 3) under the shop at (10, 0, 0) gives (12, 0, 3), and B at (-2, 0, 5)
    // gives (8, 0, 5). A mine also takes the turn of its waypoint, while its effect takes the
    // position alone.
    ExpectAt(*mines[0], {12.0f, 0.0f, 3.0f}, Yaw(90.0f));
    ExpectAt(*mines[1], {8.0f, 0.0f, 5.0f}, Yaw(-45.0f));
    ExpectAt(*effects[0], {12.0f, 0.0f, 3.0f}, kNoRotation);
    ExpectAt(*effects[1], {8.0f, 0.0f, 5.0f}, kNoRotation);
    // This flag separates the two kinds of purchase: once it is set, the next OnUpgrade opens the
    // cards instead of building.
    EXPECT_TRUE(family.save().GetShopItemBuilt(UpgradeMode::mine));
    EXPECT_THAT(family.shops.cards.opened, IsEmpty());

    shop.OnUpgrade();

    // The counts have to stay at two, which shows that opening the cards does not place a second
    // set.
    EXPECT_EQ(FamilyGame::Placed("Mine").size(), 2u);
    EXPECT_EQ(FamilyGame::Placed("MineEffect").size(), 2u);
    EXPECT_THAT(family.shops.cards.opened, ElementsAre(UpgradeMode::mine));
}

TEST(MineShop, AResumedAttemptGetsItsMinesBackWithoutEffects)
{
    FamilyGame family;
    // Set before the shop is placed, because its start is what reads the flag and puts the mines
    // back. No purchase is made in this test.
    family.save().SetShopItemBuilt(UpgradeMode::mine);

    family.Place("mine");

    const std::vector<Engine::GameObject*> mines = FamilyGame::Placed("Mine");
    ASSERT_EQ(mines.size(), 2u);
    ExpectAt(*mines[0], {12.0f, 0.0f, 3.0f}, Yaw(90.0f));
    EXPECT_THAT(FamilyGame::Placed("MineEffect"), IsEmpty());
}

// Hired units are tracked as a count and not as a built flag, so the shop has to place as many
// units as the save says when it starts. Only a purchase plays the effect, raises the count and
// logs the event.
TEST(HiringShops, ResumedUnitsComeBackQuietlyAndEachHireAddsOneWithItsEvent)
{
    struct Row
    {
        const char* name;
        const char* shop;
        // A pointer to member lets one test body read and write either counter, as in
        // save().*row.amount.
        int SaveFile::MidGameSave::*amount;
        const char* event;
    };
    for (const Row& row : {Row{"soldiers", "soldier", &SaveFile::MidGameSave::soldierAmount, "SoldierHired"},
                           Row{"engineers", "engineer", &SaveFile::MidGameSave::engineerAmount, "EngineerHired"}})
    {
        SCOPED_TRACE(row.name);
        // Each row gets its own game, so units and events of the soldier row are not counted in
        // the engineer row.
        FamilyGame family;
        // A recognisable level, expected again as the "Level" parameter of the event below.
        SaveFile::instance().analyticLevel = 4;
        family.save().*row.amount = 2;

        Engine::GameObject* object = family.Place(row.shop);

        // The spawn point is (1, 0, 2) from the shop at (10, 0, 0); units are placed unrotated.
        std::vector<Engine::GameObject*> units = FamilyGame::Placed("Unit");
        ASSERT_EQ(units.size(), 2u);
        for (const Engine::GameObject* unit : units)
        {
            ExpectAt(*unit, {11.0f, 0.0f, 2.0f}, kNoRotation);
        }
        EXPECT_FALSE(FamilyGame::Playing(*object, "Effect"));
        // Restoring two units must leave the saved count at 2. If the shop counted them as hires,
        // the number would grow with each resume.
        EXPECT_EQ(family.save().*row.amount, 2);
        EXPECT_THAT(family.Events(row.event), IsEmpty());

        // Called through the base class, so the same line buys from both kinds of shop. One hire
        // takes the units and the saved count from 2 to 3.
        object->GetComponent<BaseShopController>()->OnUpgrade();

        EXPECT_EQ(FamilyGame::Placed("Unit").size(), 3u);
        EXPECT_TRUE(FamilyGame::Playing(*object, "Effect"));
        EXPECT_EQ(family.save().*row.amount, 3);
        EXPECT_THAT(family.Events(row.event),
                    ElementsAre(RecordedEvent{row.event, Engine::ParamMap{{"Level", 4}}, false}));
        // These shops go on hiring with every purchase and have no cards to open.
        EXPECT_THAT(family.shops.cards.opened, IsEmpty());
    }
}

// Unlike the other built items, the fences are recorded as an upgrade count and not as a built
// flag. The first of the three purchases sets that count to 1, and the other two open the cards.
TEST(AgroFenceShop, TheFirstPurchaseBuildsTheFencesByTheCountAndOpensNoCards)
{
    FamilyGame family;
    AgroFenceShop& shop = family.Shop<AgroFenceShop>("agro");

    shop.OnUpgrade();
    EXPECT_EQ(SaveFile::instance().GetUpgrade(UpgradeType::agroFenceBuilt), 1);
    EXPECT_THAT(family.shops.cards.opened, IsEmpty());

    shop.OnUpgrade();
    shop.OnUpgrade();
    EXPECT_EQ(SaveFile::instance().GetUpgrade(UpgradeType::agroFenceBuilt), 1) << "the cards raise it from here";
    EXPECT_THAT(family.shops.cards.opened, ElementsAre(UpgradeMode::agroFence, UpgradeMode::agroFence));
}

TEST(CardShops, EachShopOpensTheCardsOfItsOwnModeOnceItsItemIsThere)
{
    struct Row
    {
        const char* name;
        const char* shop;
        UpgradeMode built; // the item bought before (player: none)
        UpgradeMode cards;
    };
    // The built column prepares the save and the cards column names the screen expected. The last
    // row gives an AllyGirlShop the type turret: both the built check and the cards must then
    // follow turret, so a shop that assumed allyGirl would fail.
    const Row rows[] = {
        {"the hero's upgrades, from the first purchase", "general", UpgradeMode::player, UpgradeMode::player},
        {"the fence turrets, from the first purchase", "turret", UpgradeMode::player, UpgradeMode::turret},
        {"the mines once built", "mine", UpgradeMode::mine, UpgradeMode::mine},
        {"the electro turret once built", "electro", UpgradeMode::electro, UpgradeMode::electro},
        {"the car once built", "car", UpgradeMode::car, UpgradeMode::car},
        {"the ally once built", "ally", UpgradeMode::allyGirl, UpgradeMode::allyGirl},
        {"the ally's shop follows its own type", "ally_other_type", UpgradeMode::turret, UpgradeMode::turret},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        FamilyGame family;
        // The value player stands for "nothing to prepare" here. The hero and turret shops open
        // their cards without any item having been built.
        if (row.built != UpgradeMode::player)
        {
            family.save().SetShopItemBuilt(row.built);
        }
        BaseShopController* shop = family.Place(row.shop)->GetComponent<BaseShopController>();
        ASSERT_NE(shop, nullptr);

        shop->OnUpgrade();
        shop->OnUpgrade();

        // Two purchases must open the cards twice, so even the first one after a resume goes to
        // the cards and does not build the item again.
        EXPECT_THAT(family.shops.cards.opened, ElementsAre(row.cards, row.cards));
    }
}

TEST(CardShops, WithoutAScreenHubThePurchaseIsLoggedAndOpensNothing)
{
    FamilyGame family;
    GeneralShop& shop = family.Shop<GeneralShop>("general");
    // Puts the game's own flow link in place, so that the purchase runs through the real path to
    // the screen hub.
    SharedECS::LevelLink::Connect(&Managers::FlowLevelLink::Instance());
    if (UIManager* hub = UIManager::instance.Get())
    {
        Engine::Destroy(hub);
        family.shops.game.StepFrames(1);
    }
    // An assertion that stops the test, since with a hub still present the purchase would not
    // reach the case under test.
    ASSERT_EQ(UIManager::instance.Get(), nullptr);

    shop.OnUpgrade();

    // The message names the shop's object and its upgrade mode, and has to be logged exactly once.
    EXPECT_EQ(family.shops.game.ErrorsContaining("shop on \"Shop\": no screen hub opens the cards of player"), 1);
}

TEST(ElectroShop, TheFirstPurchaseSwitchesTheTurretOnAtTheEndOfTheFrame)
{
    FamilyGame family;
    Engine::GameObject* object = family.Place("electro");
    ElectroShop& shop = *object->GetComponent<ElectroShop>();
    Engine::EntityManager& entities = family.shops.entities();
    // A bare disabled entity is enough to play the turret, as the shop only has to enable it.
    const Engine::Entity turret = entities.Create();
    entities.SetEnabled(turret, false);
    // Assigned after Place, because the shop resets this registry as it wakes and would wipe an
    // earlier value.
    ElectroShop::electroTurret = turret;

    shop.OnUpgrade();

    EXPECT_TRUE(family.save().GetShopItemBuilt(UpgradeMode::electro));
    EXPECT_TRUE(FamilyGame::Playing(*object, "Effect"));
    // The static effect pointer has to refer to the particle system of this shop's own child.
    EXPECT_EQ(ElectroShop::effect.Get(),
              object->transform().Find("Effect")->gameObject().GetComponent<Engine::ParticleSystem>());
    EXPECT_FALSE(entities.IsEnabled(turret)) << "through the end-of-simulation buffer";
    family.shops.game.StepFrames(1);
    EXPECT_TRUE(entities.IsEnabled(turret));
    EXPECT_THAT(family.shops.cards.opened, IsEmpty());
}

TEST(ElectroShop, ALevelWithoutATurretLogsThePurchaseAndSwitchesNothingOn)
{
    FamilyGame family;
    Engine::GameObject* object = family.Place("electro");

    // No turret is registered, so electroTurret is still null from the shop's waking. The purchase
    // must cope with that, and the frame after it gives any delayed switching time to run.
    object->GetComponent<ElectroShop>()->OnUpgrade();
    family.shops.game.StepFrames(1);

    EXPECT_EQ(family.shops.game.ErrorsContaining("ElectroShop on \"Shop\": the level has no electro turret to switch "
                                                 "on; the purchase switches nothing on"),
              1);
    EXPECT_TRUE(family.save().GetShopItemBuilt(UpgradeMode::electro)) << "the zone's level is bought all the same";
    EXPECT_TRUE(FamilyGame::Playing(*object, "Effect"));
}

TEST(TurretShop, WakesBeforeTheOrdinaryBehavioursCreatedWithIt)
{
    FamilyGame family;
    Engine::GameObject* object = family.Place("turret");

    // The template lists the probe ahead of the TurretShop on one object. Plain component order
    // would wake the probe first and leave the flag false, so a true flag proves that the shop is
    // given an earlier turn.
    EXPECT_TRUE(object->GetComponent<WakeProbe>()->sawTurretShop)
        << "the probe comes first on the object, yet the shop had woken";
    EXPECT_EQ(TurretShop::instance.Get(), object->GetComponent<TurretShop>());
}

TEST(ShopRegistries, HoldOnlyTheCurrentScenesItemsClearedWhenTheirShopsWakeAndGo)
{
    FamilyGame family;
    // One live entity fills every registry as a leftover from an earlier scene. It is never
    // destroyed, so an empty registry afterwards is the work of the shops and not of the entity's
    // death.
    const Engine::Entity stale = family.shops.entities().Create();
    MineShop::Mines = {stale};
    AgroFenceShop::Fences = {stale};
    ElectroShop::electroTurret = stale;
    CarShop::car = stale;
    AllyGirlShop::Ally = stale;

    Engine::GameObject* shops = family.Place("all");

    EXPECT_THAT(MineShop::Mines, IsEmpty());
    EXPECT_THAT(AgroFenceShop::Fences, IsEmpty());
    EXPECT_EQ(ElectroShop::electroTurret, Engine::Entity::Null);
    EXPECT_EQ(CarShop::car, Engine::Entity::Null);
    EXPECT_EQ(AllyGirlShop::Ally, Engine::Entity::Null);
    // The instance pointers behave the other way round: waking sets them, and destroying the shops
    // resets them.
    EXPECT_NE(TurretShop::instance.Get(), nullptr);
    EXPECT_NE(AllyGirlShop::instance.Get(), nullptr);

    // What the scene's conversions registered goes with the shops.
    MineShop::Mines = {stale};
    AgroFenceShop::Fences = {stale};
    ElectroShop::electroTurret = stale;
    CarShop::car = stale;
    AllyGirlShop::Ally = stale;
    Engine::Destroy(shops);

    // No frame runs between Destroy and these checks, so the shops have to clear the registries
    // within that call and not at a later update.
    EXPECT_THAT(MineShop::Mines, IsEmpty());
    EXPECT_THAT(AgroFenceShop::Fences, IsEmpty());
    EXPECT_EQ(ElectroShop::electroTurret, Engine::Entity::Null);
    EXPECT_EQ(CarShop::car, Engine::Entity::Null);
    EXPECT_EQ(AllyGirlShop::Ally, Engine::Entity::Null);
    EXPECT_EQ(TurretShop::instance.Get(), nullptr);
    EXPECT_EQ(AllyGirlShop::instance.Get(), nullptr);
}

TEST(CarShop, HandsTheRouteOverAtGroundHeightAndPlacesTheCarAtItsStart)
{
    FamilyGame family;
    Engine::GameObject* object = family.Place("car");
    // The route lives in the driving system, so the test reads it from there and not from the
    // shop.
    CarMoveSystem& driving = *family.shops.game.world().GetExistingSystem<CarMoveSystem>();

    // The route is optional and must be filled once the shop has started, before the car is
    // bought.
    ASSERT_TRUE(driving.waypointArray.has_value());
    // The waypoints have heights 2, 0 and -1 in the template, and all arrive with y = 0. Their
    // order along the route is kept.
    EXPECT_EQ(*driving.waypointArray,
              (std::vector<glm::vec3>{{5.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -5.0f}}));
    EXPECT_THAT(FamilyGame::Placed("Car"), IsEmpty());

    object->GetComponent<CarShop>()->OnUpgrade();

    const std::vector<Engine::GameObject*> cars = FamilyGame::Placed("Car");
    ASSERT_EQ(cars.size(), 1u);
    // The car is placed at the waypoint as authored, with its height of 2 and its turn of 180
    // degrees. Only the route is flattened.
    ExpectAt(*cars[0], {5.0f, 2.0f, 5.0f}, Yaw(180.0f));
    // The effect starts out at the shop's origin, so finding it here shows that the purchase moved
    // it to the first waypoint.
    ExpectVecNear({5.0f, 2.0f, 5.0f}, object->transform().Find("Effect")->position());
    EXPECT_TRUE(FamilyGame::Playing(*object, "Effect"));
    EXPECT_TRUE(family.save().GetShopItemBuilt(UpgradeMode::car));
}

TEST(BuildingShops, AResumedAttemptGetsTheCarAndTheAllyBack)
{
    struct Row
    {
        const char* name;
        const char* shop;
        UpgradeMode mode;
        const char* placed;
        glm::vec3 position;
        glm::quat rotation;
    };
    // The ally's spawn point at (3, 0, 0) under the shop at (0, 0, 4) gives (3, 0, 4). Its turn of
    // 60 degrees is not passed on to her, whereas the car does take the turn of its waypoint.
    const Row rows[] = {
        {"the car at the first waypoint, turned as it",
         "car",
         UpgradeMode::car,
         "Car",
         {5.0f, 2.0f, 5.0f},
         Yaw(180.0f)},
        {"the ally at her spawn point, unrotated",
         "ally",
         UpgradeMode::allyGirl,
         "Unit",
         {3.0f, 0.0f, 4.0f},
         kNoRotation},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        FamilyGame family;
        // Marked before Place, so the item has to come back from the shop's start alone, without a
        // purchase.
        family.save().SetShopItemBuilt(row.mode);

        Engine::GameObject* object = family.Place(row.shop);

        const std::vector<Engine::GameObject*> placed = FamilyGame::Placed(row.placed);
        ASSERT_EQ(placed.size(), 1u);
        ExpectAt(*placed[0], row.position, row.rotation);
        // Only the car's template has an "Effect" child; looking for it under the ally's shop
        // would find nothing to ask.
        if (row.mode == UpgradeMode::car)
        {
            EXPECT_FALSE(FamilyGame::Playing(*object, "Effect"));
        }
    }
}

TEST(AllyGirlShop, TheFirstPurchasePlacesHerAndMarksHerBuilt)
{
    FamilyGame family;
    AllyGirlShop& shop = family.Shop<AllyGirlShop>("ally");

    shop.OnUpgrade();

    const std::vector<Engine::GameObject*> placed = FamilyGame::Placed("Unit");
    ASSERT_EQ(placed.size(), 1u);
    ExpectAt(*placed[0], {3.0f, 0.0f, 4.0f}, kNoRotation);
    EXPECT_TRUE(family.save().GetShopItemBuilt(UpgradeMode::allyGirl));
    // The first purchase goes to placing her, so the cards stay closed until a later one.
    EXPECT_THAT(family.shops.cards.opened, IsEmpty());
}

} // namespace
