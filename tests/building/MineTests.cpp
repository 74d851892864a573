#include "BuildingTestSupport.h"

#include "building/MineActivationSystem.h"
#include "building/MineBuildModels.h"
#include "building/MineData.h"
#include "building/MineHitSystem.h"
#include "building/MineShop.h"
#include "engine/ecs/Transforms.h"
#include "simulation/EnemyComponents.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace
{

using Engine::Entity;
using SharedECS::Components::DamageData;
using SharedECS::Components::HealthData;
using SharedECS::Components::MonoData;

// Marks a copy of the explosion template.
struct BlastMark
{
};

// A bare world with both mine systems in the late group, frames of 0.125 s.
class MineScene
{
public:
    MineScene()
    {
        AddAsRegistered<MineHitSystem>(world.LateSimulationGroup());
        AddAsRegistered<MineActivationSystem>(world.LateSimulationGroup());
        blast = entities.Create<Engine::Prefab, Engine::Translation>();
        entities.Add(blast, BlastMark{});
    }

    Entity Mine(glm::vec3 pos, float radius = 2.0f, int damage = 30)
    {
        const Entity mine = Placed(pos);
        entities.Add(mine, DamageData{damage});
        entities.Add(mine, MineData{radius, false, true, 0.5f});
        MineBuildModels models;
        models.Entity = mine;
        models.Effect = blast;
        entities.Add(mine, std::move(models));
        return mine;
    }
    Entity Enemy(glm::vec3 pos, int health = 100)
    {
        const Entity enemy = Placed(pos);
        entities.Add(enemy, Enemies::EnemyData{0});
        entities.Add(enemy, HealthData{health, health});
        entities.Add(enemy, MonoData{});
        return enemy;
    }
    void Move(Entity e, glm::vec3 pos)
    {
        entities.Get<Engine::Translation>(e).Value = pos;
        entities.Get<Engine::LocalToWorld>(e).Value = glm::translate(glm::mat4(1.0f), pos);
    }
    int Health(Entity e) { return entities.Get<HealthData>(e).health; }
    const MineData& Data(Entity mine) { return entities.Get<MineData>(mine); }
    void Frame() { world.Update(0.125f); }

    Engine::World world;
    Engine::EntityManager& entities = world.Entities();
    Entity blast = Entity::Null;

private:
    Entity Placed(glm::vec3 pos)
    {
        const Entity e = entities.Create<Engine::Translation, Engine::LocalToWorld>();
        Move(e, pos);
        return e;
    }
};

// An enemy walks through and out again: the fuse runs 0.5 s from the arming, then the mine blasts on no one,
// shows its explosion and is switched off.
TEST(Mines, TheFuseRunsFromTheArmingAndTheBlastUsesTheMineUp)
{
    MineScene scene;
    const Entity mine = scene.Mine(glm::vec3(0.0f));
    const Entity enemy = scene.Enemy(glm::vec3(5.0f, 0.0f, 0.0f));
    scene.Frame();
    EXPECT_FALSE(scene.Data(mine).mineActivated) << "nobody near";
    EXPECT_EQ(scene.Data(mine).activationTime, 0.5f);

    struct Frame
    {
        glm::vec3 enemyAt;
        bool armed;
        float fuse;
        bool live;
    };
    const Frame frames[] = {
        {{1.0f, 0.0f, 0.0f}, true, 0.375f, true}, // armed: the fuse burns from this frame
        {{6.0f, 0.0f, 0.0f}, true, 0.25f, true},  // gone again; the fuse burns on
        {{6.0f, 0.0f, 0.0f}, true, 0.125f, true},
        {{6.0f, 0.0f, 0.0f}, true, 0.0f, true},     // run out after the blast pass
        {{6.0f, 0.0f, 0.0f}, true, -0.125f, false}, // the next pass blasts, on nobody; the fuse burns on
    };
    for (size_t index = 0; index < std::size(frames); ++index)
    {
        SCOPED_TRACE("frame " + std::to_string(index + 1));
        scene.Move(enemy, frames[index].enemyAt);
        scene.Frame();
        EXPECT_EQ(scene.Data(mine).mineActivated, frames[index].armed);
        EXPECT_FLOAT_EQ(scene.Data(mine).activationTime, frames[index].fuse);
        EXPECT_EQ(scene.Data(mine).enabled, frames[index].live);
    }
    EXPECT_EQ(scene.Health(enemy), 100);
    EXPECT_TRUE(scene.entities.Has<Engine::Disabled>(mine)) << "switched off at the end of the blast's frame";
    scene.Move(enemy, glm::vec3(0.0f));
    scene.Frame();
    EXPECT_EQ(scene.Health(enemy), 100) << "a used mine never blasts again";
}

TEST(Mines, TheBlastHitsEveryEnemyWithinItsRadiusOnce)
{
    MineScene scene;
    const Entity mine = scene.Mine(glm::vec3(0.0f), 2.0f, 30);
    const Entity near = scene.Enemy(glm::vec3(1.0f, 0.0f, 0.0f));
    const Entity edge = scene.Enemy(glm::vec3(0.0f, 0.0f, 2.0f));
    const Entity above = scene.Enemy(glm::vec3(0.0f, 1.5f, 1.0f));
    const Entity outside = scene.Enemy(glm::vec3(0.0f, 0.0f, 2.01f));
    const Entity high = scene.Enemy(glm::vec3(0.0f, 2.5f, 0.0f)); // 3D distance
    for (int frame = 0; frame < 8; ++frame)
    {
        scene.Frame();
    }
    EXPECT_FALSE(scene.Data(mine).enabled);
    EXPECT_EQ(scene.Health(near), 70);
    EXPECT_EQ(scene.Health(edge), 70) << "exactly at the radius";
    EXPECT_EQ(scene.Health(above), 70);
    EXPECT_EQ(scene.Health(outside), 100);
    EXPECT_EQ(scene.Health(high), 100);
    EXPECT_EQ(scene.entities.Get<MonoData>(near).damageGiven, 30) << "the hit reaches the health bar";
}

// Many mines on one enemy in the same frame: every hit counts.
TEST(Mines, MinesBlastingOnOneEnemyInOneFrameAllCount)
{
    MineScene scene;
    for (int index = 0; index < 5; ++index)
    {
        scene.Mine(glm::vec3(static_cast<float>(index) * 0.1f, 0.0f, 0.0f), 2.0f, 15);
    }
    const Entity enemy = scene.Enemy(glm::vec3(0.0f), 200);
    for (int frame = 0; frame < 8; ++frame)
    {
        scene.Frame();
    }
    EXPECT_EQ(scene.Health(enemy), 200 - 5 * 15);
}

// The look of a mine: a used one is hidden; armed again it rises from one unit below its rest to one above,
// then settles back with a bounce of its scale.
TEST(Mines, ARearmedMineRisesOutOfTheGround)
{
    BuildingScene scene(
        {{"assets/mine.json",
          R"({"type": "MineSettingsSO", "_radius": [2, 3], "_damage": [20, 40], "_activationTime": 0.5})"},
         {"templates/mine.json", R"({"name": "Mine", "components": [
                              {"type": "MineAuthoring", "_settings": "asset:mine", "_model": "#Model",
                               "_ps": "template:blast"},
                              {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}],
                            "children": [{"name": "Model", "position": [0, 0.2, 0], "scale": [2, 2, 2]}]})"},
         {"templates/blast.json",
          R"({"name": "Blast", "components": [{"type": "LifeTimeDataAuthoring", "lifeTime": 60}]})"}},
        0.125f);
    AddAsRegistered<MineHitSystem>(scene.world().LateSimulationGroup());
    AddAsRegistered<MineActivationSystem>(scene.world().LateSimulationGroup());
    Engine::GameObject& object = scene.Place("mine");
    const Entity mine = BuildingScene::EntityOf(object);
    Engine::GameObject& model = BuildingScene::Child(object, "Model");
    EXPECT_EQ(scene.entities().Get<DamageData>(mine).damage, 20);
    EXPECT_EQ(scene.entities().Get<MineData>(mine).radius, 2.0f);

    // Used up (as a blast leaves it): hidden, and switched off at the end of the frame.
    scene.entities().Get<MineData>(mine).enabled = false;
    scene.game.StepFrames(1);
    EXPECT_FALSE(model.activeSelf());
    EXPECT_TRUE(scene.entities().Has<Engine::Disabled>(mine));
    auto blasts = [&scene]
    {
        std::vector<glm::vec3> at;
        scene.entities().CreateQuery<const SharedECS::Components::LifeTimeData, const Engine::Translation>().ForEach(
            [&](const SharedECS::Components::LifeTimeData&, const Engine::Translation& t) { at.push_back(t.Value); });
        return at;
    };
    ASSERT_EQ(blasts().size(), 1u) << "the explosion shows where the model was";
    EXPECT_NEAR(blasts()[0].y, 0.5f, 1e-5f) << "half a unit above the mine";
    scene.game.StepFrames(4);
    EXPECT_EQ(blasts().size(), 1u) << "once";
    EXPECT_FALSE(model.activeSelf()) << "stays hidden while used";

    // Armed again, as the refresh card does: live, and the entity switched on.
    MineData& data = scene.entities().Get<MineData>(mine);
    data.enabled = true;
    data.mineActivated = false;
    scene.entities().Remove<Engine::Disabled>(mine);
    scene.game.StepFrames(1);
    EXPECT_TRUE(model.activeSelf());
    EXPECT_LT(model.transform().localPosition().y, 0.2f) << "it starts below its resting height";
    EXPECT_GT(model.transform().localPosition().y, 0.2f - 1.0f - 1e-4f);
    float highest = model.transform().localPosition().y;
    float largest = 0.0f;
    for (int frame = 0; frame < 20; ++frame)
    {
        scene.game.StepFrames(1);
        highest = std::max(highest, model.transform().localPosition().y);
        largest = std::max(largest, model.transform().localScale().x);
    }
    EXPECT_NEAR(highest, 1.2f, 0.01f) << "up to one above its rest";
    EXPECT_NEAR(largest, 2.4f, 0.05f) << "a bounce to 1.2 times its scale";
    EXPECT_NEAR(model.transform().localPosition().y, 0.2f, 1e-4f) << "back at rest";
    EXPECT_NEAR(model.transform().localScale().x, 2.0f, 1e-4f);
    MineShop::Mines.clear(); // no mine shop here clears the registry for the next test
}

} // namespace
