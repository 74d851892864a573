/*
 * Feeds the car and engineer systems degenerate input: a route with too few points, a route leg of
 * zero length, and an engineer straight below its building's origin. Two of the tests write JSON
 * templates into a TestContent, start a GameHarness on its path, instantiate a template and step
 * frames before they read the result. The leg test needs no world and calls CarMoveSystem::Drive
 * directly. Options turns the registration of the game's systems off, so the engineer test has to
 * add EngineerSystem before it steps.
 */
#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "building/AgentData.h"
#include "building/BuildingTypes.h"
#include "building/CarComponents.h"
#include "building/CarMoveSystem.h"
#include "building/CarShop.h"
#include "building/EngineerSystem.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/EngineerData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

GameHarnessOptions Options(const TestContent& content)
{
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    options.registerComponents = [](Engine::ComponentTypeRegistry& registry) { RegisterBuildingTypes(registry); };
    return options;
}

// Compares exact names and looks at the active scene's root objects only, so a car placed under a
// parent would not be counted.
int Roots(const std::string& name)
{
    int count = 0;
    for (Engine::GameObject* root : Engine::SceneManager::activeScene().rootObjects())
    {
        count += root->name() == name ? 1 : 0;
    }
    return count;
}

} // namespace

// A car shop whose route has fewer than two points says so and places no car, neither on purchase nor when a
// bought car's attempt resumes; with two points the car is placed at the first.
TEST(CarRouteMend, ARouteOfFewerThanTwoPointsPlacesNoCar)
{
    struct Row
    {
        const char* name;
        // JSON text spliced into the shop template as it stands. Both children exist in either
        // row, so only the length of this list differs.
        std::string waypoints;
        int cars;
    };
    for (const Row& row : {Row{"one point", R"(["#P0"])", 0}, Row{"two points", R"(["#P0", "#P1"])", 1}})
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        content.WriteAll({
            {"templates/car.json", R"({"name": "Car"})"},
            {"templates/shop.json", R"({"name": "Shop", "components": [
                {"type": "CarShop", "shopType": "car", "_effect": null, "_car": "template:car",
                 "_waypoints": )" + row.waypoints +
                                        R"(}], "children": [
                {"name": "P0", "position": [3, 0, 0]}, {"name": "P1", "position": [-3, 0, 0]}]})"},
        });
        GameHarness game(Options(content));
        game.BuildScene([](Engine::Scene&) {});
        Engine::GameObject* shop = Engine::Instantiate(Engine::TemplateRef("shop"));
        ASSERT_NE(shop, nullptr);
        game.StepFrames(1);
        shop->GetComponent<CarShop>()->OnUpgrade();
        game.StepFrames(1);
        EXPECT_EQ(Roots("Car"), row.cars);
        // Compares two truth values: the one-point row needs at least one such error, the
        // two-point row needs none.
        EXPECT_EQ(game.ErrorsContaining("fewer than the 2 it needs") > 0, row.cars == 0);
        // Nothing in this test adds CarMoveSystem, so the check also requires that it exists by
        // now in both rows.
        const CarMoveSystem* driving = game.world().GetExistingSystem<CarMoveSystem>();
        ASSERT_NE(driving, nullptr);
        EXPECT_EQ(driving->waypointArray.has_value(), row.cars == 1) << "a route the car cannot drive was handed over";
    }
}

// A route with two points in the same place has a leg of no length: the car passes it and drives on with a
// finite velocity instead of an undefined one.
TEST(CarRouteMend, ALegOfNoLengthGivesNoUndefinedDirection)
{
    // The first two points coincide and the car stands on them, so the vector from the car to
    // either is zero. Normalising it would divide zero by zero, and the NaN would spread into
    // velocity and rotation.
    const std::vector<glm::vec3> route{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}};
    CarData car{3.0f, 2.0f, 1};
    glm::vec3 position(0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 velocity =
        CarMoveSystem::Drive(route, car, position, rotation, glm::vec3(0.0f, 0.0f, 1.0f), 1.0f / 30.0f);
    EXPECT_TRUE(Engine::Math::IsFinite(velocity));
    EXPECT_TRUE(Engine::Math::IsFinite(rotation));
    // A single step must end with the index on the last point, 5 units along x, so the empty leg
    // cannot hold the car.
    EXPECT_EQ(car.waypoint, 2);
}

// An engineer at work standing right on its building's origin has no direction to face: it keeps its heading.
TEST(EngineerMend, AtWorkOnTheBuildingsOriginTheHeadingIsKept)
{
    TestContent content;
    content.Write("templates/engineer.json", R"({"name": "Engineer", "components": [{"type": "NavMeshAgent"}]})");
    GameHarness game(Options(content));
    game.BuildScene([](Engine::Scene&) {});
    game.world().InitializationGroup().Add<EngineerSystem>();
    Engine::GameObject* body = Engine::Instantiate(Engine::TemplateRef("engineer"));
    ASSERT_NE(body, nullptr);
    const glm::quat heading = Engine::Math::AngleAxis(40.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    body->transform().SetRotation(heading);
    Engine::EntityManager& entities = game.entities();
    const glm::vec3 place(2.0f, 0.0f, 2.0f);
    const Engine::Entity building = entities.Create();
    // Gives (2, 1.5, 2) against the engineer's (2, 0, 2): the flat offset is zero although the
    // distance is 1.5, so a test of the full distance alone would miss the case.
    entities.Add(building, Engine::Translation{place + glm::vec3(0.0f, 1.5f, 0.0f)}); // right above
    entities.Add(building, SharedECS::Components::HealthData{10, 100});
    const Engine::Entity engineer = entities.Create();
    // The claim needs both sides: the building names the engineer here and the engineer names the
    // building below. With one side missing, or the building at full health, the engineer would go
    // back to searching.
    entities.Add(building, EngineerTarget{engineer, 0, 0.0f, 1.0f});
    entities.Add(engineer, Engine::Translation{place});
    entities.Add(engineer, EngineerData{EngineerState::building, building});
    entities.Add(engineer,
                 AgentData{Engine::Ref<Engine::NavMeshAgent>(body->GetComponent<Engine::NavMeshAgent>()), 0.0});
    game.StepFrames(1);
    const Engine::NavMeshAgent& agent = *body->GetComponent<Engine::NavMeshAgent>();
    EXPECT_TRUE(agent.isStopped);
    EXPECT_FALSE(agent.updateRotation);
    // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 both mean
    // that the heading was kept.
    EXPECT_NEAR(std::abs(glm::dot(body->transform().rotation(), heading)), 1.0f, 1e-5f);
    EXPECT_TRUE(Engine::Math::IsFinite(body->transform().rotation()));
}
