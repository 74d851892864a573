/*
 * Checks a car's driving, its hits on enemies and the spin of its wheels on small hand-made
 * worlds. Hits take two stages that share the car's CarHitData buffer: CarHitSystem::CollectHits
 * adds entries from a physics step's collision events, and CarDamageSystem later deals those not
 * yet processed. The two run at different rates, so a hit must survive until it is dealt and must
 * not be dealt again. Driving and collecting are tested through direct calls where possible, the
 * rest through World::Update.
 */
#include "building/CarComponents.h"
#include "building/CarDamageSystem.h"
#include "building/CarHitSystem.h"
#include "building/CarMoveSystem.h"
#include "building/WheelRotateSystem.h"
#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

using namespace SharedECS::Components;

namespace
{

// A matrix with a position and no rotation or scale, for entities read before a system has
// computed their matrix.
Engine::LocalToWorld At(glm::vec3 position)
{
    return Engine::LocalToWorld{glm::translate(glm::mat4(1.0f), position)};
}

// Starts the enemy at full health of 100 and at rest, so damage and push can be read straight from
// the result. Without StatusData it can still be damaged but is not pushed.
Engine::Entity MakeEnemy(Engine::EntityManager& entities, glm::vec3 position, bool withStatus = true)
{
    const Engine::Entity enemy = entities.Create();
    entities.Add(enemy, Enemies::EnemyData{});
    entities.Add(enemy, Engine::Translation{position}); // the world matrix is made from it each frame
    entities.Add(enemy, At(position));
    entities.Add(enemy, HealthData{100, 100});
    entities.Add(enemy, MonoData{});
    entities.Add(enemy, Engine::PhysicsVelocity{});
    // The first value is the inverse mass: an impulse of 0.1 changes the speed by 0.1 × 0.5 =
    // 0.05.
    entities.Add(enemy, Engine::PhysicsMass{0.5f, glm::vec3(0.0f)});
    if (withStatus)
    {
        entities.Add(enemy, StatusData{});
    }
    return enemy;
}

// Puts the car in entityA and the other body in entityB; the tests do not cover the reverse order.
Engine::StatefulCollisionEvent Touch(Engine::Entity car, Engine::Entity other, Engine::EventState state)
{
    Engine::StatefulCollisionEvent contact;
    contact.State = state;
    contact.entityA = car;
    contact.entityB = other;
    return contact;
}

} // namespace

// Round a route of three points the car heads for 1, 2, 0, 1, 2, ... for ever, passing one point at a time.
TEST(CarDriving, LoopsRoundAThreePointRoute)
{
    const std::vector<glm::vec3> route{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 8.0f}};
    // The speed is 6 and the first target is point 1, since the car starts on point 0 and already
    // faces point 1.
    CarData car{6.0f, 4.0f, 1};
    glm::vec3 position = route[0];
    glm::quat rotation = Engine::Math::LookRotation(route[1] - route[0]);
    std::vector<int32_t> visited{car.waypoint};
    constexpr float kDt = 1.0f / 30.0f;
    // The frame limit, 40 s of driving, ends the loop for a car that circles a point without
    // reaching it; the list then stays short and the final check fails. Seven changes of target
    // need about 68 units of road, some 11 s at speed 6, so the limit leaves ample room for wide
    // turns.
    for (int frame = 0; frame < 30 * 40 && visited.size() < 8; ++frame)
    {
        const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        // Drive returns a velocity and moves the target on in car.waypoint; the test does the
        // moving itself, as physics would.
        const glm::vec3 velocity = CarMoveSystem::Drive(route, car, position, rotation, forward, kDt);
        EXPECT_EQ(position.y, 0.0f);
        EXPECT_NEAR(glm::length(velocity), 6.0f, 1e-3f) << "frame " << frame;
        position += velocity * kDt;
        // Records changes of target and not frames, so a skipped point shows up as a gap in the
        // sequence.
        if (car.waypoint != visited.back())
        {
            visited.push_back(car.waypoint);
        }
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 0, 1, 2, 0, 1, 2}));
}

// A route of fewer than two points is no route: the car stands where it is.
TEST(CarDriving, WithoutARouteOfTwoPointsTheCarStands)
{
    Engine::World world;
    world.SimulationGroup().Add<CarMoveSystem>();
    CarMoveSystem& driving = *world.GetExistingSystem<CarMoveSystem>();
    Engine::EntityManager& entities = world.Entities();
    const Engine::Entity car = entities.Create();
    entities.Add(car, Engine::Translation{glm::vec3(1.0f, 0.5f, 1.0f)});
    entities.Add(car, Engine::Rotation{});
    entities.Add(car, At(glm::vec3(1.0f, 0.5f, 1.0f)));
    entities.Add(car, Engine::PhysicsVelocity{glm::vec3(0.0f), glm::vec3(0.0f)});
    // Waypoint 1 is out of range for an array of 0 or 1 points, so the number of points has to be
    // checked before it is used as an index.
    entities.Add(car, CarData{5.0f, 1.0f, 1});
    for (const size_t points : {size_t(0), size_t(1)})
    {
        SCOPED_TRACE(std::to_string(points) + " point(s)");
        // The array is present but too short here, which differs from the state after
        // DisposeWaypoints, where it has no value at all.
        driving.waypointArray = std::vector<glm::vec3>(points, glm::vec3(4.0f, 0.0f, 4.0f));
        world.Update(0.1f);
        EXPECT_EQ(entities.Get<Engine::PhysicsVelocity>(car).Linear, glm::vec3(0.0f));
        EXPECT_EQ(entities.Get<CarData>(car).waypoint, 1);
    }
    // Disposing twice must be harmless: the second call finds the array already gone.
    driving.DisposeWaypoints();
    driving.DisposeWaypoints();
    EXPECT_FALSE(driving.waypointArray.has_value());
}

// One step's collision events become the car's hits: entered enemies, once each, whatever comes between them.
TEST(CarHits, EnteredEnemiesOnceEach)
{
    Engine::EntityManager entities;
    const Engine::Entity car = entities.Create();
    const Engine::Entity a = MakeEnemy(entities, glm::vec3(1.0f, 0.0f, 0.0f));
    const Engine::Entity b = MakeEnemy(entities, glm::vec3(2.0f, 0.0f, 0.0f));
    // A bare entity without any enemy components, so looking for them on it must not fail or end
    // the reading of events.
    const Engine::Entity wall = entities.Create();
    using State = Engine::EventState;
    struct Row
    {
        const char* name;
        std::vector<Engine::StatefulCollisionEvent> events;
        std::vector<Engine::Entity> expected;
    };
    // Hits keep the order of the events, which is why the third row expects b before a.
    const std::vector<Row> rows = {
        {"an enemy listed twice as entered is hit once",
         {Touch(car, a, State::Enter), Touch(car, a, State::Enter)},
         {a}},
        {"stay and exit are no hits", {Touch(car, a, State::Stay), Touch(car, b, State::Exit)}, {}},
        {"a body that is no enemy is passed over, and the enemies after it read",
         {Touch(car, wall, State::Enter), Touch(car, b, State::Enter), Touch(car, a, State::Enter)},
         {b, a}},
        {"no events, no hits", {}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Engine::Buffer<Engine::StatefulCollisionEvent> events;
        events.assign(row.events.begin(), row.events.end());
        Engine::Buffer<CarHitData> hits;
        CarHitSystem::CollectHits(car, events, hits, entities);
        std::vector<Engine::Entity> collected;
        for (const CarHitData& hit : hits)
        {
            collected.push_back(hit.hit);
            // A new hit is left unprocessed, which is what makes it due for the damage system.
            EXPECT_FALSE(hit.processed);
        }
        EXPECT_EQ(collected, row.expected);
    }
}

// Two physics steps before one frame's damage: the enemy hit in the first step is still damaged; each hit is
// dealt once, and dealt hits are dropped at the next step.
TEST(CarHits, TheFirstOfTwoStepsIsStillDamagedAndEachHitOnce)
{
    Engine::World world;
    world.LateSimulationGroup().Add<CarDamageSystem>();
    Engine::EntityManager& entities = world.Entities();
    const Engine::Entity car = entities.Create();
    entities.Add(car, DamageData{30});
    // No knock-back here, so this test is about damage and the life of a hit alone.
    entities.Add(car, BulletImpulse{0.0f});
    entities.Add(car, At(glm::vec3(0.0f)));
    entities.AddBuffer<CarHitData>(car);
    const Engine::Entity a = MakeEnemy(entities, glm::vec3(1.0f, 0.0f, 0.0f));
    const Engine::Entity b = MakeEnemy(entities, glm::vec3(0.0f, 0.0f, 1.0f));
    // Stands for one physics step. The hits go into the buffer kept on the car, so they add up
    // over steps until a frame deals them.
    auto physicsStep = [&](std::vector<Engine::StatefulCollisionEvent> contacts)
    {
        Engine::Buffer<Engine::StatefulCollisionEvent> events;
        events.assign(contacts.begin(), contacts.end());
        CarHitSystem::CollectHits(car, events, entities.GetBuffer<CarHitData>(car), entities);
    };
    physicsStep({Touch(car, a, Engine::EventState::Enter)});
    // Enemy a is now in Stay and adds no new entry, so it is damaged only if its entry from the
    // first step was kept. The buffer then holds a and b, both undealt, and the update takes each
    // from 100 to 70.
    physicsStep({Touch(car, a, Engine::EventState::Stay), Touch(car, b, Engine::EventState::Enter)});
    world.Update(0.1f);
    EXPECT_EQ(entities.Get<HealthData>(a).health, 70);
    EXPECT_EQ(entities.Get<HealthData>(b).health, 70);
    EXPECT_EQ(entities.Get<MonoData>(a).damageGiven, 30);
    world.Update(0.1f); // no physics step in between: nothing is dealt twice
    EXPECT_EQ(entities.Get<HealthData>(a).health, 70);
    // A step without contacts still does its clearing: the two entries dealt by the update are
    // removed and nothing is added.
    physicsStep({});
    EXPECT_TRUE(entities.GetBuffer<CarHitData>(car).empty()) << "dealt hits are dropped at the next step";
}

// A knock-back of at least 0.1 pushes the enemy away from the car on the ground plane and lifts its speed
// clamp; below that, or on an enemy without status rules, there is damage but no push.
TEST(CarHits, KnockBackFromATenthOn)
{
    struct Row
    {
        const char* name;
        float impulse;
        bool withStatus;
        bool pushed;
    };
    // The first two rows lie on either side of the limit, which is itself included. The third has
    // an impulse far above it, so the missing StatusData is the one reason for no push.
    for (const Row& row : {Row{"0.1 pushes", 0.1f, true, true}, Row{"0.09 does not", 0.09f, true, false},
                           Row{"no status rules, no push", 5.0f, false, false}})
    {
        SCOPED_TRACE(row.name);
        Engine::World world;
        world.LateSimulationGroup().Add<CarDamageSystem>();
        Engine::EntityManager& entities = world.Entities();
        const Engine::Entity car = entities.Create();
        entities.Add(car, DamageData{10});
        entities.Add(car, BulletImpulse{row.impulse});
        entities.Add(car, Engine::Translation{glm::vec3(0.0f, 0.5f, 0.0f)});
        // The car sits 0.5 above the enemy's height, so a direction that was not flattened would
        // push the enemy downwards too.
        entities.Add(car, At(glm::vec3(0.0f, 0.5f, 0.0f)));
        // The enemy does not exist yet, so the hit gets a null entity for now; it has to be filled
        // in before the update.
        entities.AddBuffer<CarHitData>(car).push_back(CarHitData{Engine::Entity::Null, false});
        const Engine::Entity enemy = MakeEnemy(entities, glm::vec3(3.0f, 0.0f, 4.0f), row.withStatus);
        entities.GetBuffer<CarHitData>(car).back().hit = enemy;
        world.Update(0.1f);
        // Checked for all three rows, since damage does not depend on the push: 100 - 10 leaves
        // 90.
        EXPECT_EQ(entities.Get<HealthData>(enemy).health, 90);
        const glm::vec3 velocity = entities.Get<Engine::PhysicsVelocity>(enemy).Linear;
        if (row.pushed)
        {
            // Impulse × inverse mass (0.5), along the flat direction (0.6, 0, 0.8).
            EXPECT_NEAR(velocity.x, 0.6f * row.impulse * 0.5f, 1e-6f);
            EXPECT_EQ(velocity.y, 0.0f);
            EXPECT_NEAR(velocity.z, 0.8f * row.impulse * 0.5f, 1e-6f);
            // Read only for a pushed enemy, because the one in the third row has no StatusData to
            // read.
            EXPECT_TRUE(entities.Get<StatusData>(enemy).disableVelClamp);
        }
        else
        {
            EXPECT_EQ(velocity, glm::vec3(0.0f));
        }
    }
}

// A wheel of a car with speed 5 turns by 5 × frame time radians about the car's X axis each frame.
TEST(CarWheels, SpinAtTheCarsSpeed)
{
    Engine::World world;
    world.SimulationGroup().Add<WheelRotateSystem>();
    Engine::EntityManager& entities = world.Entities();
    const Engine::Entity car = entities.Create();
    entities.Add(car, CarData{5.0f, 1.0f, 1});
    const Engine::Entity wheel = entities.Create();
    // The wheel holds no speed of its own; its parent link leads to the car whose CarData has it.
    entities.Add(wheel, Engine::Parent{car});
    entities.Add(wheel, WheelRotate{});
    entities.Add(wheel, Engine::Rotation{});
    world.Update(0.05f);
    world.Update(0.05f);
    // Two frames of 0.05 s at speed 5 add up to 2 × 0.25 = 0.5 radians, so a rotation that was set
    // anew rather than added to would stop at 0.25.
    const glm::quat expected = glm::angleAxis(0.5f, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat rotation = entities.Get<Engine::Rotation>(wheel).Value;
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so stopping at 0.25 would give
    // cos(0.125), about 0.992, and fail.
    EXPECT_NEAR(std::abs(glm::dot(rotation, expected)), 1.0f, 1e-5f);
}
