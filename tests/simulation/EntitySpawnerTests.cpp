/*
 * Checks the spawner's template cache and the static functions that record bullets and coins into
 * a command buffer. The fixture writes three templates, starts a harness and instantiates the
 * spawner, which converts its coin template as it wakes. Tests then record spawns, play the buffer
 * back and inspect the live entities found by component. A static counter, reset for each test,
 * tells how often each template was converted, which is how caching is observed.
 */
#include "SimulationTestSupport.h"

#include "engine/content/Instantiate.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Components.h"
#include "simulation/EntitySpawner.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using namespace SharedECS::Components;
using Engine::Entity;
using Engine::EntityCommandBuffer;
using Engine::EntityManager;
using Engine::TemplateRef;

// Gives a template's entity a dynamic body's components, as the physics conversion does.
class TestBody final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(TestBody);
    void Convert(Entity entity, EntityManager& dstManager, Engine::GameObjectConversionSystem&) override
    {
        // The bullet tests find their entities by PhysicsVelocity and read the spawned velocity
        // from it, so the template has to bring the component along.
        dstManager.Add(entity, Engine::PhysicsVelocity{});
        dstManager.Add(entity, Engine::PhysicsMass{});
    }
};

// Counts the conversions of each object, by name.
class ConversionCounter final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    // Static because the converted objects are not reachable from a test. It therefore outlives
    // each test and has to be cleared by the fixture.
    static inline std::map<std::string, int> counts;
    OUTPOST_FIELDS(ConversionCounter);
    void Convert(Entity, EntityManager&, Engine::GameObjectConversionSystem&) override
    {
        // A missing name starts at 0, so the first conversion of "Bullet" leaves 1.
        ++counts[gameObject().name()];
    }
};

// Both spawnable templates carry the counter and a body, while the coin alone also has
// CollectiblesData. That lets PlayBackAndFind tell coins from bullets by component.
GameHarnessOptions WithSpawnerContent(const TestContent& content)
{
    content.WriteAll({
        {"templates/coin.json", R"({"name": "Coin", "components": [
            {"type": "CollectiblesDataAuthoring", "_takeDistance": 1.5, "_moveSpeed": 10},
            {"type": "TestBody"}, {"type": "ConversionCounter"}]})"},
        {"templates/bullet.json",
         R"({"name": "Bullet", "components": [{"type": "TestBody"}, {"type": "ConversionCounter"}]})"},
        {"templates/spawner.json",
         R"({"name": "Spawner", "components": [{"type": "EntitySpawner", "_collectible": "template:coin"}]})"},
    });
    return SimulationOptions(content,
                             [](Engine::ComponentTypeRegistry& registry)
                             {
                                 registry.Register<TestBody>();
                                 registry.Register<ConversionCounter>();
                             });
}

// A game scene holding only the spawner.
class EntitySpawnerTest : public ::testing::Test
{
protected:
    EntitySpawnerTest() : game(WithSpawnerContent(content))
    {
        // Has to precede the spawner: waking it converts the coin, and clearing afterwards would
        // lose that count.
        ConversionCounter::counts.clear();
        EXPECT_NE(Engine::Instantiate(TemplateRef("spawner")), nullptr);
        // Read after instantiation, since waking the spawner is what sets the instance.
        spawner = EntitySpawner::instance.Get();
    }

    EntityManager& entities() { return game.entities(); }

    // The live (non-template) entities that carry T, after playing `ecb` back.
    template <class T>
    std::vector<Entity> PlayBackAndFind(EntityCommandBuffer& ecb)
    {
        // Entities come into being here, not when a spawn is recorded, so a query made before
        // playback would miss them.
        ecb.Playback(entities());
        // The converted template carries T as well. The counts the tests expect depend on it being
        // left out of this result.
        return entities().CreateQuery(Engine::QueryDesc().All<const T>()).ToEntityArray();
    }

    // Must stay declared before game: members are built in declaration order, and the initialiser
    // of game writes into content.
    TestContent content;
    GameHarness game;
    // Belongs to the scene inside game; the fixture does not delete it.
    EntitySpawner* spawner = nullptr;
};

// ---- the cache ----

TEST_F(EntitySpawnerTest, ConvertsEachTemplateOnceAndAnswersNullForNoTemplate)
{
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(ConversionCounter::counts["Coin"], 1) << "the coin is converted when the spawner wakes";
    // Taken after the spawner woke, so the coin template is already included in this number.
    const int32_t entitiesBefore = entities().Count();

    const Entity first = spawner->GetConverted(TemplateRef("bullet"));
    const Entity second = spawner->GetConverted(TemplateRef("bullet"));
    const Entity coin = spawner->GetConverted(TemplateRef("coin"));
    // An empty reference is a valid question with a null answer, and it must not add an entity
    // either.
    const Entity none = spawner->GetConverted(TemplateRef());

    ASSERT_TRUE(entities().Exists(first));
    EXPECT_TRUE(entities().Has<Engine::Prefab>(first));
    EXPECT_EQ(second, first);
    EXPECT_EQ(ConversionCounter::counts["Bullet"], 1);
    EXPECT_EQ(ConversionCounter::counts["Coin"], 1);
    EXPECT_TRUE(entities().Has<CollectiblesData>(coin));
    EXPECT_EQ(none, Entity::Null);
    // Four lookups, one new entity: the second bullet and the coin come from the cache, and the
    // empty reference makes nothing.
    EXPECT_EQ(entities().Count(), entitiesBefore + 1) << "only the bullet template was made";
}

TEST_F(EntitySpawnerTest, ADestroyedCachedTemplateIsReportedOnceAndSpawnsNothing)
{
    const Entity coinTemplate = spawner->GetConverted(TemplateRef("coin"));
    // Destroys the entity without telling the spawner, so the cache is left holding an entity that
    // no longer exists.
    entities().Destroy(coinTemplate);
    EntityCommandBuffer ecb;

    // Three attempts through two different functions share the one cached coin, so the single
    // error expected below also covers reporting across functions.
    EntitySpawner::SpawnCollectibleFromEnemy(ecb, glm::vec3(0.0f));
    EntitySpawner::SpawnCollectibleFromEnemy(ecb, glm::vec3(0.0f));
    EntitySpawner::SpawnCollectibleToShop(ecb, glm::vec3(0.0f), glm::vec3(1.0f), entities());

    // Nothing may be recorded, as a command that copies a destroyed entity would otherwise surface
    // later, at playback.
    EXPECT_EQ(ecb.CommandCount(), 0);
    EXPECT_EQ(game.ErrorsContaining("templates/coin.json"), 1) << "reported once, not once per drop";
    EXPECT_EQ(spawner->GetConverted(TemplateRef("coin")), Entity::Null);
    EXPECT_EQ(ConversionCounter::counts["Coin"], 1) << "the cache is not silently refilled";
}

// ---- bullets ----

TEST_F(EntitySpawnerTest, BulletsFaceTheirVelocityWithAFiniteRotationAndFlyAtIt)
{
    // A velocity and the direction the bullet should face. The forward vector has length 1
    // whatever the speed.
    struct Row
    {
        const char* name;
        glm::vec3 velocity;
        glm::vec3 forward; // where the bullet's +Z ends up
    };
    const Entity bullet = spawner->GetConverted(TemplateRef("bullet"));
    const glm::vec3 pos(1.0f, 2.0f, 3.0f);
    // The last three rows are the awkward ones. A zero velocity has no direction and cannot be
    // normalised, so the bullet keeps facing +Z. Straight up and down are parallel to the usual up
    // vector, where a look rotation built from cross products degenerates.
    for (const Row& row : {Row{"along +Z", {0, 0, 10}, {0, 0, 1}}, Row{"along -X", {-4, 0, 0}, {-1, 0, 0}},
                           Row{"zero", {0, 0, 0}, {0, 0, 1}}, Row{"straight up", {0, 7, 0}, {0, 1, 0}},
                           Row{"straight down", {0, -7, 0}, {0, -1, 0}}})
    {
        SCOPED_TRACE(row.name);
        EntityCommandBuffer ecb;
        EntitySpawner::SpawnBullet(bullet, ecb, pos, row.velocity);
        EntitySpawner::SpawnBulletParallel(bullet, ecb.AsParallelWriter(), 7, pos, row.velocity);

        const std::vector<Entity> spawned = PlayBackAndFind<Engine::PhysicsVelocity>(ecb);

        ASSERT_EQ(spawned.size(), 2u) << "one through the buffer, one through the parallel writer";
        for (const Entity entity : spawned)
        {
            const glm::quat rotation = entities().Get<Engine::Rotation>(entity).Value;
            EXPECT_TRUE(Engine::Math::IsFinite(rotation));
            // Compares the rotated +Z axis instead of quaternions, because a quaternion and its
            // negative describe the same rotation, and the roll about the flight direction is left
            // open.
            EXPECT_NEAR(glm::length(rotation * glm::vec3(0, 0, 1) - row.forward), 0.0f, 1e-6f);
            EXPECT_EQ(entities().Get<Engine::Translation>(entity).Value, pos);
            // The whole velocity is compared, so this also requires that a bullet has no spin.
            EXPECT_EQ(entities().Get<Engine::PhysicsVelocity>(entity),
                      (Engine::PhysicsVelocity{row.velocity, glm::vec3(0.0f)}));
            // The world is shared by all rows. Without this the second row would find four
            // entities instead of two.
            entities().Destroy(entity);
        }
    }
}

// Stricter than the table above: the quaternion must match exactly, with no roll and no rounding
// error.
TEST_F(EntitySpawnerTest, ABulletAlongPlusZHasTheIdentityRotation)
{
    EntityCommandBuffer ecb;
    EntitySpawner::SpawnBullet(spawner->GetConverted(TemplateRef("bullet")), ecb, glm::vec3(0.0f), glm::vec3(0, 0, 10));

    const std::vector<Entity> spawned = PlayBackAndFind<Engine::PhysicsVelocity>(ecb);

    ASSERT_EQ(spawned.size(), 1u);
    // The first argument is w, so (1, 0, 0, 0) is the identity.
    EXPECT_EQ(entities().Get<Engine::Rotation>(spawned.front()).Value, glm::quat(1, 0, 0, 0));
}

// ---- coins ----

TEST_F(EntitySpawnerTest, DroppedCoinsScatterInsideTheBoxAndSpinAtTwiceTheirVelocity)
{
    // Enough draws for the edge checks below. If x is uniform over a width of 6, one draw falls
    // below -2.8 with a chance of 0.2 / 6, or 1 in 30, so 300 draws all missing it has a chance of
    // roughly 4 in 100000.
    constexpr int kDrops = 300;
    const glm::vec3 pos(4.0f, 1.0f, -2.0f);
    EntityCommandBuffer ecb;
    for (int drop = 0; drop < kDrops; ++drop)
    {
        EntitySpawner::SpawnCollectibleFromEnemy(ecb, pos);
    }

    const std::vector<Entity> coins = PlayBackAndFind<CollectiblesData>(ecb);

    ASSERT_EQ(coins.size(), size_t(kDrops));
    // Start values lie outside the box on the opposite side, so the first coin replaces both.
    glm::vec3 low(100.0f);
    glm::vec3 high(-100.0f);
    std::set<std::tuple<float, float, float>> distinct;
    for (const Entity coin : coins)
    {
        const Engine::PhysicsVelocity velocity = entities().Get<Engine::PhysicsVelocity>(coin);
        const glm::vec3 v = velocity.Linear;
        // Lower bounds are included and upper ones excluded. The y range starts at 1, so a dropped
        // coin is always thrown upwards.
        ASSERT_TRUE(v.x >= -3.0f && v.x < 3.0f && v.y >= 1.0f && v.y < 3.0f && v.z >= -3.0f && v.z < 3.0f)
            << entities().Describe(coin) << " flies at " << v.x << ", " << v.y << ", " << v.z;
        // Exact comparison works because doubling a float of this size causes no rounding.
        EXPECT_EQ(velocity.Angular, 2.0f * v);
        EXPECT_EQ(entities().Get<Engine::Translation>(coin).Value, pos);
        EXPECT_EQ(entities().Get<CollectiblesData>(coin).state, CollectibleState::notCollected);
        low = glm::min(low, v);
        high = glm::max(high, v);
        distinct.emplace(v.x, v.y, v.z);
    }
    EXPECT_EQ(distinct.size(), size_t(kDrops)) << "every drop draws a fresh vector";
    // These limits sit 0.2 inside each edge and prove that the whole box is used. A generator
    // confined to its middle would pass the range check above but fail here.
    EXPECT_LT(low.x, -2.8f);
    EXPECT_GT(high.x, 2.8f);
    EXPECT_LT(low.y, 1.2f);
    EXPECT_GT(high.y, 2.8f);
    EXPECT_LT(low.z, -2.8f);
    EXPECT_GT(high.z, 2.8f);
}

TEST_F(EntitySpawnerTest, ACoinForTheShopKeepsTheTemplatesValuesAndIsMovedOnlyByTheGame)
{
    const glm::vec3 pos(0.0f, 1.0f, 0.0f);
    const glm::vec3 shopPos(5.0f, 0.0f, -5.0f);
    EntityCommandBuffer ecb;

    // Takes the entity manager too, unlike the enemy drop, and the coin it records differs from
    // the template in its collectible data.
    EntitySpawner::SpawnCollectibleToShop(ecb, pos, shopPos, entities());

    const std::vector<Entity> coins = PlayBackAndFind<CollectiblesData>(ecb);
    ASSERT_EQ(coins.size(), 1u);
    const CollectiblesData& coin = entities().Get<CollectiblesData>(coins.front());
    // The distances are the template's 1.5 and 10. They would be lost if the spawn wrote new data
    // with just the state and shop position filled in.
    EXPECT_EQ(coin.takeDistance, 1.5f);
    EXPECT_EQ(coin.moveSpeed, 10.0f);
    EXPECT_EQ(coin.state, CollectibleState::toShop);
    EXPECT_EQ(coin.shopPos, shopPos);
    EXPECT_EQ(entities().Get<Engine::Translation>(coins.front()).Value, pos);
    EXPECT_EQ(entities().Get<Engine::PhysicsMassOverride>(coins.front()), (Engine::PhysicsMassOverride{true, true}))
        << "kinematic with its velocity zeroed every step: it does not fall";
    // Read after playback, so a spawn that had changed the template's own component instead of the
    // copy's would show up here.
    const Entity coinTemplate = spawner->GetConverted(TemplateRef("coin"));
    EXPECT_EQ(entities().Get<CollectiblesData>(coinTemplate).state, CollectibleState::notCollected)
        << "the template is left as authored";
}

} // namespace
