/*
 * Checks how JSON templates become physics components, from the authoring fields through to the
 * values on the converted entity. Each test writes its templates into its own content folder,
 * builds a GameHarness on that folder, converts a template by name and reads the components back
 * through the entity manager. Where bad data is expected, an ErrorLog takes over the global log
 * sink before the conversion, so that refusals can be matched by their text.
 */
#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "engine/content/AssetRef.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/StatefulEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{

// The harness reads the test's own folder and leaves the game's systems unregistered, so the
// results depend only on the templates written here.
GameHarnessOptions OnContent(const TestContent& content)
{
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    return options;
}

// The entity template made of the content template `name`.
Entity ConvertOne(GameHarness& game, const std::string& name)
{
    // A template that fails to convert comes back as Entity::Null, which the layer mask test
    // relies on.
    return game.conversion().GetConverted(TemplateRef(name));
}

// Collects error lines while alive. The sink captures `this`, so an ErrorLog must stay where it
// was built, and since the destructor clears the sink instead of restoring an earlier one, two of
// them must not overlap.
struct ErrorLog
{
    ErrorLog()
    {
        Log::SetSink(
            [this](LogLevel level, std::string_view message)
            {
                if (level == LogLevel::Error)
                    errors.emplace_back(message);
            });
    }
    // Runs before `errors` is destroyed, so no later log line can reach a dead vector.
    ~ErrorLog() { Log::SetSink(nullptr); }
    std::vector<std::string> errors;
};

} // namespace

TEST(PhysicsAuthoring, ShapesAndBodiesBecomeTheComponentsThePhysicsWorldReads)
{
    TestContent content;
    content.WriteAll({
        {"templates/crate.json",
         R"({"name": "Crate", "components": [{"type": "PhysicsShapeAuthoring", "shape": "Box", "size": [2, 1, 4]}]})"},
        {"templates/zombie.json", R"({"name": "Zombie", "components": [
            {"type": "PhysicsShapeAuthoring", "shape": "Capsule", "size": [0.6, 1.8, 0.6], "center": [0, 0.9, 0],
             "raiseTriggerEvents": true, "belongsTo": 4, "collidesWith": 4294967295},
            {"type": "PhysicsBodyAuthoring", "mass": 2, "gravityFactor": 0, "linearDamping": 0.5, "lockRotation": true}]})"},
        {"templates/bullet.json", R"({"name": "Bullet", "components": [
            {"type": "PhysicsShapeAuthoring", "shape": "Sphere", "size": [0.3, 0.3, 0.3], "isTrigger": true},
            {"type": "PhysicsBodyAuthoring", "motion": "Kinematic", "gravityFactor": 0}]})"},
    });
    GameHarness game(OnContent(content));
    EntityManager& entities = game.entities();

    Entity crate = ConvertOne(game, "crate");
    ASSERT_TRUE(entities.Has<PhysicsCollider>(crate));
    // The authored size is the full extent: [2, 1, 4] halves to (1, 0.5, 2).
    EXPECT_EQ(entities.Get<PhysicsCollider>(crate).halfExtents, glm::vec3(1.0f, 0.5f, 2.0f));
    EXPECT_FALSE(entities.Has<PhysicsMass>(crate)) << "a shape alone is a static body";
    EXPECT_FALSE(entities.Has<Buffer<StatefulTriggerEvent>>(crate));

    Entity zombie = ConvertOne(game, "zombie");
    const PhysicsCollider& capsule = entities.Get<PhysicsCollider>(zombie);
    EXPECT_EQ(capsule.shape, ColliderShape::Capsule);
    // A capsule takes its radius from half the x size, 0.6 / 2, and its height from the whole y
    // size, so 1.8 includes the round caps.
    EXPECT_FLOAT_EQ(capsule.radius, 0.3f);
    EXPECT_FLOAT_EQ(capsule.height, 1.8f);
    EXPECT_EQ(capsule.center, glm::vec3(0.0f, 0.9f, 0.0f));
    EXPECT_EQ(capsule.filter.belongsTo, 4u);
    EXPECT_EQ(capsule.filter.collidesWith, 0xffffffffu);
    EXPECT_TRUE(entities.Has<Buffer<StatefulTriggerEvent>>(zombie));
    // Mass 2 is stored as its inverse, 1 / 2. Locked rotation shows up as zero inverse inertia,
    // which no torque can turn.
    EXPECT_FLOAT_EQ(entities.Get<PhysicsMass>(zombie).InverseMass, 0.5f);
    EXPECT_EQ(entities.Get<PhysicsMass>(zombie).InverseInertia, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(entities.Get<PhysicsGravityFactor>(zombie).Value, 0.0f);
    EXPECT_FLOAT_EQ(entities.Get<PhysicsDamping>(zombie).Linear, 0.5f);
    EXPECT_TRUE(entities.Has<PhysicsVelocity>(zombie));

    Entity bullet = ConvertOne(game, "bullet");
    EXPECT_TRUE(entities.Get<PhysicsCollider>(bullet).isTrigger);
    EXPECT_TRUE(entities.Has<Buffer<StatefulTriggerEvent>>(bullet)) << "a trigger always reports its overlaps";
    // A kinematic body does have a PhysicsMass, with inverse mass 0, while the static crate has
    // none at all.
    EXPECT_FLOAT_EQ(entities.Get<PhysicsMass>(bullet).InverseMass, 0.0f);
}

// The refused shape leaves the body without a collider, so the body is refused in turn and one bad
// size gives two errors, in that order.
TEST(PhysicsAuthoring, AShapeThePhysicsCannotBuildOrABodyWithoutShapeIsLoggedAndLeftOut)
{
    TestContent content;
    content.WriteAll({
        {"templates/flat.json", R"({"name": "Flat", "components": [
            {"type": "PhysicsShapeAuthoring", "shape": "Sphere", "size": [0, 0, 0]},
            {"type": "PhysicsBodyAuthoring"}]})"},
    });
    GameHarness game(OnContent(content));
    // Installed after the harness is built, so the count below leaves out anything logged during
    // start-up.
    ErrorLog log;
    Entity flat = ConvertOne(game, "flat");
    EXPECT_FALSE(game.entities().Has<PhysicsCollider>(flat));
    EXPECT_FALSE(game.entities().Has<PhysicsMass>(flat));
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("PhysicsShapeAuthoring on \"Flat\""), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[1].find("PhysicsBodyAuthoring on \"Flat\""), std::string::npos) << log.errors[1];
}

TEST(PhysicsAuthoring, LayerMasksOutsideThirtyTwoBitsAreRefusedWithTheField)
{
    // One below the range, one above it (2^32), a fraction and a string. Each is pasted into the
    // JSON as it stands, which is why the string brings its own quotes.
    for (const char* mask : {"-1", "4294967296", "1.5", "\"all\""})
    {
        SCOPED_TRACE(mask);
        TestContent content;
        content.WriteAll(
            {{"templates/wall.json",
              std::string(R"({"name": "Wall", "components": [{"type": "PhysicsShapeAuthoring", "belongsTo": )") + mask +
                  "}]}"}});
        GameHarness game(OnContent(content));
        ErrorLog log;
        // A field that cannot be read refuses the whole template, not just the one component.
        EXPECT_EQ(ConvertOne(game, "wall"), Entity::Null);
        ASSERT_FALSE(log.errors.empty());
        EXPECT_NE(log.errors[0].find("\"belongsTo\": expected an integer from 0 to 4294967295"), std::string::npos)
            << log.errors[0];
    }
}
