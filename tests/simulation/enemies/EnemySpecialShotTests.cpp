#include "EnemyTestSupport.h"

#include "engine/ecs/Markers.h"
#include "simulation/EnemySpecialShootSystem.h"

#include "harness/RegisteredSystems.h"
#include "harness/VectorExpectations.h"

#include <vector>

namespace
{

using namespace EnemyTest;
using Enemies::Components::EnemySpecialShootData;
using Enemies::Specials::Systems::EnemySpecialShootSystem;

// Frames of 0.1 s; the clip lasts 1 s and the shot leaves 0.45 s into it. Targets within 8 qualify.
constexpr float kFrame = 0.1f;
constexpr float kBulletSpeed = 10.0f;

// An enemy at the origin running at the base at (20, 0, 0), with the physics and the special-shot system.
struct SpecialArena
{
    SpecialArena() : arena(kFrame)
    {
        arena.AddPhysics();
        AddAsRegistered<EnemySpecialShootSystem>(arena.world().SimulationGroup());
        Engine::EntityManager& entities = arena.entities;
        base = arena.Base(glm::vec3(20.0f, 0.0f, 0.0f));
        bullet = entities.Create<Engine::Prefab, Engine::Translation, Engine::Rotation, Engine::PhysicsVelocity>();
        entities.Add(bullet, BulletData{kBulletSpeed, Entity::Null, Entity::Null, true});
        enemy = arena.Enemy(glm::vec3(0.0f), base);
        EnemySpecialShootData special;
        special.distance = 8.0f;
        special.clipTime = 1.0f;
        special.shootTime = 0.45f;
        special.bullet = bullet;
        entities.Add(enemy, special);
        entities.Get<MonoData>(enemy).shootPointR = glm::vec3(0.0f, 1.5f, 0.3f);
        bullets = &entities.CreateQuery<BulletData>();
    }

    // A building on the way at x: its collider, marked or not for the special shot, takes its own damage.
    Entity Building(float x, bool roboArm = true, float z = 0.0f)
    {
        const auto collider = Engine::PhysicsCollider::Box(glm::vec3(0.5f, 1.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        const Entity body = arena.Body(collider, glm::vec3(x, 0.0f, z));
        arena.entities.Add(body, HealthData{100, 100});
        arena.entities.Add(body, Enemies::TargetForEnemy{body});
        if (roboArm)
        {
            arena.entities.Add(body, ::Tags::TargetForRoboArm{});
        }
        return body;
    }

    void Step(int frames = 1) { arena.game.StepFrames(frames); }
    EnemySpecialShootData& Special() { return arena.entities.Get<EnemySpecialShootData>(enemy); }
    MonoData& Mono() { return arena.entities.Get<MonoData>(enemy); }
    size_t Fired() { return bullets->ToEntityArray().size(); }

    EnemyArena arena;
    Entity base = Entity::Null;
    Entity bullet = Entity::Null;
    Entity enemy = Entity::Null;
    Engine::EntityQuery* bullets = nullptr;
};

TEST(EnemySpecialShot, PicksAMarkedBuildingOnTheWayWithinReach)
{
    struct Row
    {
        const char* name;
        std::vector<std::pair<float, bool>> buildings; // x, marked for the special shot
        int expected;                                  // index of the building picked; -1: none
    };
    const Row rows[] = {
        {"nothing on the way", {}, -1},
        {"a marked building within reach", {{5.0f, true}}, 0},
        {"an unmarked building is passed over", {{3.0f, false}, {6.0f, true}}, 1},
        {"a marked building beyond reach", {{10.0f, true}}, -1},
        {"only unmarked buildings", {{4.0f, false}}, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SpecialArena scene;
        std::vector<Entity> buildings;
        for (const auto& [x, marked] : row.buildings)
        {
            buildings.push_back(scene.Building(x, marked));
        }
        scene.Step(2);
        const bool picked = row.expected >= 0;
        EXPECT_EQ(scene.Special().activated, picked);
        EXPECT_EQ(scene.Special().target, picked ? buildings[size_t(row.expected)] : Entity::Null);
        EXPECT_EQ(scene.Mono().specialShoot, picked) << "the bridge plays the clip";
    }
}

TEST(EnemySpecialShot, FiresExactlyOnceAtItsMomentAndAStunDelaysIt)
{
    struct Row
    {
        const char* name;
        int stunnedFrames; // frames stunned right after the clip starts
    };
    const Row rows[] = {{"unstunned", 0}, {"stunned for 0.3 s", 3}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SpecialArena scene;
        const Entity building = scene.Building(5.0f);
        scene.Step(); // the clip starts
        ASSERT_TRUE(scene.Special().activated);
        EXPECT_EQ(scene.Special().target, building);
        scene.arena.entities.Get<StatusData>(scene.enemy).stopTimer = true;
        scene.Step(row.stunnedFrames);
        scene.arena.entities.Get<StatusData>(scene.enemy).stopTimer = false;
        EXPECT_FLOAT_EQ(scene.Special().timer, 0.0f) << "the stun holds the clip's clock";

        // The clock passes the moment in the fifth unstunned frame of the clip.
        scene.Step(4);
        EXPECT_FALSE(scene.Special().shot);
        scene.Step();
        EXPECT_TRUE(scene.Special().shot);
        EXPECT_TRUE(scene.Mono().shotFiredR);
        scene.Step();
        ASSERT_EQ(scene.Fired(), 1u);
        const Entity fired = scene.bullets->ToEntityArray()[0];
        // Level from the right shoot point at the building.
        ExpectVecNear(
            glm::vec3(kBulletSpeed * 5.0f / std::sqrt(25.09f), 0.0f, kBulletSpeed * -0.3f / std::sqrt(25.09f)),
            scene.arena.entities.Get<Engine::PhysicsVelocity>(fired).Linear, 1e-4f);

        // The rest of the clip and long after: never again, though the building is still on the way.
        scene.Mono().shotFiredR = false;
        scene.Step(30);
        EXPECT_EQ(scene.Fired(), 1u);
        EXPECT_FALSE(scene.Mono().shotFiredR);
        EXPECT_GE(scene.Special().timer, 1.0f);
        EXPECT_LT(scene.Special().timer, 1.0f + kFrame) << "the clock stops at the clip's end";
    }
}

TEST(EnemySpecialShot, ATargetGoneBeforeTheMomentUsesUpTheShotAndFiresNothing)
{
    SpecialArena scene;
    const Entity building = scene.Building(5.0f);
    scene.Step();
    ASSERT_TRUE(scene.Special().activated);
    scene.arena.entities.Destroy(building);

    scene.Step(8);

    EXPECT_TRUE(scene.Special().shot);
    EXPECT_FALSE(scene.Mono().shotFiredR);
    EXPECT_EQ(scene.Fired(), 0u);
}

} // namespace
