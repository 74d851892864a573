#include "building/ShopZoneVendingModelSystem.h"
#include "building/ShopZoneVendingModels.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/World.h"
#include "simulation/Components.h"

#include <gtest/gtest.h>

using namespace SharedECS::Components;

// With the damaged share at 0.3 and the normal one at 0.7 of a maximum of 100.
TEST(ShopZoneVendingLooks, TheLookByHealth)
{
    struct Row
    {
        const char* name;
        float health;
        int32_t expected;
    };
    for (const Row& row : {Row{"destroyed at 0", 0.0f, ShopZoneVendingModels::kDestroyed},
                           Row{"destroyed below 0", -15.0f, ShopZoneVendingModels::kDestroyed},
                           Row{"damaged just above 0", 1.0f, ShopZoneVendingModels::kDamaged},
                           Row{"damaged at 20", 20.0f, ShopZoneVendingModels::kDamaged},
                           Row{"damaged just below 30", 29.9f, ShopZoneVendingModels::kDamaged},
                           Row{"normal at 30", 30.0f, ShopZoneVendingModels::kNormal},
                           Row{"normal just below 70", 69.9f, ShopZoneVendingModels::kNormal},
                           Row{"full at 70", 70.0f, ShopZoneVendingModels::kFull},
                           Row{"full at 100", 100.0f, ShopZoneVendingModels::kFull}})
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShopZoneVendingModelSystem::LookFor(row.health, 100.0f, 0.3f, 0.7f), row.expected);
    }
}

// The looks switch through the end-of-frame buffer and only on a change: a building converted destroyed shows
// its destroyed look at once (its health held at 0), and one repaired to 50 of 100 goes straight from the
// destroyed look to the normal one with its solid body back.
TEST(ShopZoneVendingLooks, SwitchOnAChangeFromTheFirstFrameOn)
{
    Engine::World world;
    world.SimulationGroup().Add<ShopZoneVendingModelSystem>();
    Engine::EntityManager& entities = world.Entities();
    ShopZoneVendingModels models;
    models.collider = entities.Create();
    models.destroyed = entities.Create();
    models.damaged = entities.Create();
    models.normal = entities.Create();
    models.full = entities.Create();
    models.damagedPercent = 0.3f;
    models.normalPercent = 0.7f;
    const Engine::Entity building = entities.Create();
    entities.Add(building, models);
    entities.Add(building, HealthData{-20, 100});
    auto shown = [&](Engine::Entity part) { return !entities.Has<Engine::Disabled>(part); };

    world.Update(0.1f);
    const ShopZoneVendingModels& now = entities.Get<ShopZoneVendingModels>(building);
    EXPECT_EQ(now.state, ShopZoneVendingModels::kDestroyed);
    EXPECT_EQ(entities.Get<HealthData>(building).health, 0) << "the health of a destroyed building is held at 0";
    EXPECT_TRUE(shown(models.destroyed));
    EXPECT_FALSE(shown(models.damaged));
    EXPECT_FALSE(shown(models.normal));
    EXPECT_FALSE(shown(models.full));
    EXPECT_FALSE(shown(models.collider));

    entities.Get<HealthData>(building).health = 50;
    world.Update(0.1f);
    EXPECT_EQ(now.state, ShopZoneVendingModels::kNormal);
    EXPECT_FALSE(shown(models.destroyed));
    EXPECT_TRUE(shown(models.normal));
    EXPECT_FALSE(shown(models.damaged));
    EXPECT_TRUE(shown(models.collider));

    // Nothing changes while the look fits: an enabled look disabled by hand stays so.
    entities.Add<Engine::Disabled>(models.normal);
    world.Update(0.1f);
    EXPECT_FALSE(shown(models.normal));
}
