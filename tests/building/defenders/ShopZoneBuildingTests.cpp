/*
 * Instantiates a vending machine from a JSON template, once with Buildings at 1 and once at 0, and
 * checks which entities and scene objects end up enabled. WriteMachine supplies the template and
 * Options registers the component types it names. The value travels through the shared SaveFile
 * instance, so it is set before the machine is instantiated. The links to the bar and controller
 * are checked before a frame runs and must hold in both passes; the looks are checked after two
 * frames, where the passes differ.
 */
#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "building/BuildingTypes.h"
#include "building/ShopZoneVendingModelSystem.h"
#include "building/ShopZoneVendingModels.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/conversion/ConvertToEntity.h"
#include "engine/conversion/SceneTransform.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "flow/CharacterHealthBarController.h"
#include "flow/PlayerBaseAnimation.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/MonoBridgeComponents.h"
#include "simulation/Tags.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A zone's vending machine: its health and work site, its links to its bar and controller, and its looks.
void WriteMachine(const TestContent& content)
{
    // The child names are a contract with the test, which finds the parts by these same strings.
    // At 100 of 100 health the share is 1, above the 0.7 limit, which is why the pass with
    // buildings on ends in the full look.
    content.Write("templates/machine.json", R"({"name": "Machine", "components": [
        {"type": "PlayerBaseAnimation"},
        {"type": "EngineerBuildingAuthoring", "_gates": false, "_priority": 1, "_buildOnStart": true,
         "_health": 100, "_timePerHp": 1, "rotateSpeed": 0, "playerDistance": 0},
        {"type": "ShopZoneBuildingAuthoring", "_controller": "#", "_healthBar": "#HealthBar"},
        {"type": "ShopZoneVendingModelAuthoring", "_destroyed": "#Destroyed", "_damaged": "#Damaged",
         "_normal": "#Normal", "_full": "#Full", "_collider": "#Collider", "_buildTrigger": "#WorkZone",
         "_damagedPercent": 0.3, "_normalPercent": 0.7},
        {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}], "children": [
        {"name": "Destroyed"}, {"name": "Damaged"}, {"name": "Normal"}, {"name": "Full"}, {"name": "Collider"},
        {"name": "WorkZone"}, {"name": "HealthBar", "components": [{"type": "CharacterHealthBarController"}]}]})");
}

GameHarnessOptions Options(const TestContent& content)
{
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    options.registerComponents = [](Engine::ComponentTypeRegistry& registry)
    {
        RegisterBuildingTypes(registry);
        // The template names these two types as well, so they are registered next to the building
        // types.
        registry.Register<PlayerBaseAnimation>();
        registry.Register<CharacterHealthBarController>();
    };
    return options;
}

} // namespace

// With "Buildings" on, the machine's entity names its looks and body, starts with no look chosen, and its bar
// and controller are linked; the first frame shows the full look. With it off, the looks, the body, the work
// site and the machine's own entity are disabled, the bar is hidden and the machine's object hides.
TEST(ShopZoneBuilding, TheRemoteValueDecidesWhetherTheMachineIsThere)
{
    // Each pass makes its own content and harness, and sets the shared value anew, so the second
    // does not depend on what the first left there.
    for (const int buildings : {1, 0})
    {
        SCOPED_TRACE("Buildings " + std::to_string(buildings));
        TestContent content;
        WriteMachine(content);
        GameHarness game(Options(content));
        SaveFile::instance().Buildings = buildings;
        // Added by hand because Options leaves the game's systems out. The condition ties the
        // system to the value set above.
        game.world().SimulationGroup().Add<ShopZoneVendingModelSystem>().RunIf(
            &ShopZoneVendingModelSystem::BuildingsOn);
        game.BuildScene([](Engine::Scene&) {});
        Engine::GameObject* machine = Engine::Instantiate(Engine::TemplateRef("machine"));
        ASSERT_NE(machine, nullptr);
        // No frame has run yet: the entity has to be there as soon as the object is instantiated.
        const Engine::Entity entity = machine->GetComponent<Engine::ConvertToEntity>()->entity();
        ASSERT_NE(entity, Engine::Entity::Null);
        Engine::EntityManager& entities = game.entities();
        // A part's entity: the one of the machine's group whose scene object it is.
        auto part = [&](const std::string& name)
        {
            // The scene object serves as the key, so the lookup does not rely on
            // ShopZoneVendingModels, which the machine lacks when buildings are off.
            const Engine::Transform* object = machine->transform().Find(name);
            for (const Engine::LinkedEntityGroup& member : entities.GetBuffer<Engine::LinkedEntityGroup>(entity))
            {
                // Group members without a scene transform are passed over rather than treated as
                // an error.
                const auto* scene = entities.TryGet<Engine::SceneTransform>(member.Value);
                if (scene != nullptr && scene->Value.Get() == object)
                {
                    return member.Value;
                }
            }
            // An ASSERT macro cannot be used in a lambda that returns a value, so the miss is
            // recorded as a failure and the null entity goes back to the caller.
            ADD_FAILURE() << "no entity for " << name;
            return Engine::Entity::Null;
        };
        const auto* bridge = entities.TryGet<SharedECS::Components::MonoBridgeData>(entity);
        ASSERT_NE(bridge, nullptr);
        EXPECT_TRUE(bridge->hasBar);
        EXPECT_NE(entities.TryGet<SharedECS::Components::AnimationMonoData>(entity), nullptr);
        EXPECT_TRUE(entities.Has<SharedECS::Tags::DontDestroyOnZeroHealthTag>(entity));
        // The looks switch through a buffer that is applied at the end of a frame, so they can be
        // read only after stepping.
        game.StepFrames(2);
        if (buildings != 0)
        {
            const auto* models = entities.TryGet<ShopZoneVendingModels>(entity);
            ASSERT_NE(models, nullptr);
            // Compares the stored entities with ones found separately through the scene, so two
            // parts swapped in the conversion would show up here.
            EXPECT_EQ(models->collider, part("Collider"));
            EXPECT_EQ(models->full, part("Full"));
            EXPECT_EQ(models->state, ShopZoneVendingModels::kFull);
            // A part counts as shown when its entity has no Disabled component.
            EXPECT_FALSE(entities.Has<Engine::Disabled>(models->full));
            EXPECT_TRUE(entities.Has<Engine::Disabled>(models->destroyed));
            EXPECT_TRUE(machine->transform().Find("HealthBar")->gameObject().activeSelf());
            EXPECT_TRUE(machine->activeSelf());
        }
        else
        {
            EXPECT_FALSE(entities.Has<ShopZoneVendingModels>(entity));
            // Covers all four looks, the solid body and the work site; the streamed name tells
            // which one failed.
            for (const char* name : {"Destroyed", "Damaged", "Normal", "Full", "Collider", "WorkZone"})
            {
                EXPECT_TRUE(entities.Has<Engine::Disabled>(part(name))) << name;
            }
            // The part lookups above read the group buffer directly from this entity, which works
            // although the entity itself is disabled.
            EXPECT_TRUE(entities.Has<Engine::Disabled>(entity));
            // The bar and the machine are checked separately, so a bar left switched on under a
            // hidden machine would still fail.
            EXPECT_FALSE(machine->transform().Find("HealthBar")->gameObject().activeSelf());
            EXPECT_FALSE(machine->activeSelf());
        }
    }
}
