/*
 * Writes a small set of bullet templates as JSON, converts them to entity templates and checks the
 * components, values and effect references that come out. The content has to be on disk before the
 * harness is built from its options, and only then can a template be converted. Conversion goes
 * either through the spawner's shared instance or straight through the harness, and both routes
 * must give the same results. A last case checks that bad authoring yields no entity and an error
 * naming the field.
 */
#include "../SimulationTestSupport.h"

#include "engine/content/Instantiate.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "simulation/BulletDataAuthoring.h"
#include "simulation/Components.h"
#include "simulation/EntitySpawner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

using namespace SharedECS::Components;
using Engine::Entity;
using Engine::TemplateRef;

// Callers declare the content before the harness, so it is also destroyed after it.
GameHarnessOptions WithBulletContent(const TestContent& content)
{
    // The rifle keeps a radius of 2 although it is no bomb, which shows that the flag decides and
    // not the number. The spit shot leaves out both effects to cover absent references.
    content.WriteAll({
        {"templates/effects/spark.json", R"({"name": "Spark"})"},
        {"templates/effects/boom.json", R"({"name": "Boom"})"},
        {"templates/bullets/rifle.json", R"({"name": "Rifle", "components": [{"type": "BulletDataAuthoring",
            "_bomb": false, "_radius": 2, "_speed": 40,
            "_pierceEffect": "template:effects/spark", "_destroyEffect": "template:effects/boom"}]})"},
        {"templates/bullets/rocket.json", R"({"name": "Rocket", "components": [{"type": "BulletDataAuthoring",
            "_bomb": true, "_radius": 2.5, "_speed": 20, "_destroyEffect": "template:effects/boom"}]})"},
        {"templates/bullets/turret.json", R"({"name": "Turret", "components": [{"type": "NonWeaponBullet",
            "_fromEnemy": false, "_speed": 30, "_damage": 12, "_radius": 0, "_destroyEffect": "template:effects/boom"}]})"},
        {"templates/bullets/spit.json", R"({"name": "Spit", "components": [{"type": "NonWeaponBullet",
            "_fromEnemy": true, "_speed": 15, "_damage": 8, "_radius": 1.5}]})"},
        {"templates/bullets/bad.json", R"({"name": "Bad", "components": [{"type": "BulletDataAuthoring",
            "_bomb": true, "_radius": -1, "_speed": 20}]})"},
        {"templates/coin.json", R"({"name": "Coin"})"},
        {"templates/spawner.json",
         R"({"name": "Spawner", "components": [{"type": "EntitySpawner", "_collectible": "template:coin"}]})"},
    });
    // An empty function tests false in SimulationOptions, so no further types are registered.
    return SimulationOptions(content, nullptr);
}

TEST(BulletConversion, WeaponAndOtherBulletsGetTheirComponentsAndEffectTemplates)
{
    struct Row
    {
        const char* name;
        const char* path;
        float speed;
        const char* pierce; // effect template path, nullptr: none
        const char* destroy;
        bool fromEnemy;
        // Empty means the component must be absent, which is not the same as a radius of 0.
        std::optional<float> radius;
        std::optional<int> damage; // and a hit amount of 1 with both hit buffers
    };
    // The authored radius survives only for area bullets: the rocket's 2.5 and the spit's 1.5 are
    // expected, while the rifle's 2 without the bomb flag and the turret's 0 give no RadiusDamage.
    const Row rows[] = {
        {"a weapon bullet", "bullets/rifle", 40.0f, "effects/spark", "effects/boom", false, std::nullopt, std::nullopt},
        {"a weapon bomb", "bullets/rocket", 20.0f, nullptr, "effects/boom", false, 2.5f, std::nullopt},
        {"a turret bullet", "bullets/turret", 30.0f, nullptr, "effects/boom", false, std::nullopt, 12},
        {"an enemy's area shot", "bullets/spit", 15.0f, nullptr, nullptr, true, 1.5f, 8},
    };
    struct Setup
    {
        const char* name;
        bool withSpawner;
    };
    for (const Setup& setup : {Setup{"in the game scene", true}, Setup{"without a spawner", false}})
    {
        SCOPED_TRACE(setup.name);
        TestContent content;
        GameHarness game(WithBulletContent(content));
        if (setup.withSpawner)
        {
            // Has to come before the first convert call, which goes through
            // EntitySpawner::instance in this setup.
            ASSERT_NE(Engine::Instantiate(TemplateRef("spawner")), nullptr);
        }
        Engine::EntityManager& entities = game.entities();
        auto convert = [&](const char* path)
        {
            return setup.withSpawner ? EntitySpawner::instance->GetConverted(TemplateRef(path))
                                     : game.conversion().GetConverted(TemplateRef(path));
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.name);
            const Entity bullet = convert(row.path);
            // A failed ASSERT leaves the whole test, so the component reads below never run on a
            // missing entity.
            ASSERT_TRUE(entities.Exists(bullet));
            const BulletData& data = entities.Get<BulletData>(bullet);
            EXPECT_FLOAT_EQ(data.speed, row.speed);
            // Converting the effect's path again must return the very entity the bullet refers to,
            // so this also checks that repeated conversions share one result.
            EXPECT_EQ(data.pierceEffect, row.pierce ? convert(row.pierce) : Entity::Null);
            EXPECT_EQ(data.destroyEffect, row.destroy ? convert(row.destroy) : Entity::Null);
            if (data.destroyEffect != Entity::Null)
            {
                EXPECT_TRUE(entities.Has<Engine::Prefab>(data.destroyEffect)) << "effects are entity templates";
            }
            EXPECT_EQ(data.fromEnemy, row.fromEnemy);

            const RadiusDamage* radius = entities.TryGet<RadiusDamage>(bullet);
            // Has to be an ASSERT: the block below dereferences row.radius, which is valid only if
            // both sides agree.
            ASSERT_EQ(radius != nullptr, row.radius.has_value());
            if (radius != nullptr)
            {
                EXPECT_FLOAT_EQ(radius->radius, *row.radius);
            }
            const DamageData* damage = entities.TryGet<DamageData>(bullet);
            ASSERT_EQ(damage != nullptr, row.damage.has_value()) << "weapon bullets get damage from upgrades";
            // Hit amount and both hit buffers come and go with the damage, so the one optional
            // drives all these checks.
            EXPECT_EQ(entities.Has<BulletHitAmount>(bullet), row.damage.has_value());
            EXPECT_EQ(entities.Has<Engine::Buffer<BulletHits>>(bullet), row.damage.has_value());
            EXPECT_EQ(entities.Has<Engine::Buffer<AllBulletHits>>(bullet), row.damage.has_value());
            if (damage != nullptr)
            {
                EXPECT_EQ(damage->damage, *row.damage);
                EXPECT_EQ(entities.Get<BulletHitAmount>(bullet).hitAmount, 1);
                EXPECT_TRUE(entities.GetBuffer<BulletHits>(bullet).empty());
                EXPECT_TRUE(entities.GetBuffer<AllBulletHits>(bullet).empty());
            }
        }
    }
}

TEST(BulletConversion, ANegativeRadiusIsRefusedNamingTheField)
{
    TestContent content;
    GameHarness game(WithBulletContent(content));
    ASSERT_NE(Engine::Instantiate(TemplateRef("spawner")), nullptr);

    // The refusal shows in two ways, a null entity here and a logged error below.
    EXPECT_EQ(EntitySpawner::instance->GetConverted(TemplateRef("bullets/bad")), Entity::Null);

    // At least one, so the test still passes if the same error is logged more than once.
    EXPECT_GE(game.ErrorsContaining("_radius"), 1);
}

} // namespace
