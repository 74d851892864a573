#pragma once

// A game scene for the damage and coin tests: the level flow's scene (controller, level with its wave
// player, screen hub with the subwave counter and end panels, joystick), the entity spawner with a coin
// template, a hero spawner made in code, and optionally the revive offer. Characters are entities made by
// the test with scene objects that record what the simulation asks of them.

#include "flow/level/LevelFlowTestSupport.h"
#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "building/BuildingTypes.h"
#include "engine/content/Instantiate.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "flow/FlowTypes.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "simulation/BaseAnimation.h"
#include "simulation/BaseHealthBarController.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/MonoBridgeComponents.h"
#include "simulation/SimulationTypes.h"
#include "simulation/Tags.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Seconds of one frame of these tests.
inline constexpr float kCombatFrameSeconds = 0.1f;

// An animation controller that counts the deaths it is asked to play.
class RecordingAnimation final : public BaseAnimation
{
public:
    OUTPOST_FIELDS(RecordingAnimation);
    void SetMovementData(glm::vec3, glm::vec3) override {}
    void SetAttacking(bool) override {}
    void Death() override
    {
        ++deaths;
        BaseAnimation::Death();
    }

    int deaths = 0;
};

// A health bar that counts every call made on it, and the healing it was told of.
class RecordingBar final : public BaseHealthBarController
{
public:
    OUTPOST_FIELDS(RecordingBar);
    void Initialize(float) override { ++calls; }
    void TakeDamage(float) override { ++calls; }
    void Heal(float amount) override
    {
        ++calls;
        healed.push_back(amount);
    }

    int calls = 0;
    std::vector<float> healed;
};

// Gives the coin template's entity a dynamic body's velocity, as the physics conversion does.
class CoinBody final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(CoinBody);
    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager, Engine::GameObjectConversionSystem&) override
    {
        dstManager.Add(entity, Engine::PhysicsVelocity{});
        dstManager.Add(entity, Engine::PhysicsMass{});
    }
};

// A character entity and the scene objects that stand for it.
struct Character
{
    Engine::Entity entity = Engine::Entity::Null;
    RecordingAnimation* anim = nullptr;
    RecordingBar* bar = nullptr;
};

// How a character is made.
struct CharacterDesc
{
    glm::vec3 position{0.0f};
    int health = 100;
    bool hasBar = true;
    bool enemy = false;
    int coins = 0;
};

class CombatGame
{
public:
    // The content folder is written before the harness reads it.
    CombatGame() : game(Options(Written(content)))
    {
        game.LoadScene(1);
        EXPECT_NE(Engine::Instantiate(Engine::TemplateRef("spawner")), nullptr);
        spawner = Engine::SceneManager::activeScene().CreateGameObject("Heroes")->AddComponent<Managers::HeroSpawner>();
    }

    ~CombatGame() { Engine::Time::SetTimeScale(1.0f); }

    Engine::EntityManager& entities() { return game.entities(); }
    Managers::GameManager& manager() { return *Managers::GameManager::instance.Get(); }

    // The revive offer, authored as the scene would hold it: its group, the countdown bar, the revive and
    // decline buttons.
    void AddReviveOverlay() { EXPECT_NE(Engine::Instantiate(Engine::TemplateRef("revive")), nullptr); }

    Character MakeCharacter(const CharacterDesc& desc)
    {
        Engine::EntityManager& world = entities();
        Character character;
        Engine::Scene& scene = Engine::SceneManager::activeScene();
        character.anim = scene.CreateGameObject("Model")->AddComponent<RecordingAnimation>();
        character.bar = scene.CreateGameObject("Bar")->AddComponent<RecordingBar>();
        character.entity = world.Create();
        world.Add(character.entity, SharedECS::Components::HealthData{desc.health, 100});
        world.Add(character.entity, Engine::Translation{desc.position});
        world.Add(character.entity, Engine::LocalToWorld{glm::translate(glm::mat4(1.0f), desc.position)});
        world.Add(character.entity, SharedECS::Components::AnimationMonoData{character.anim});
        world.Add(character.entity, SharedECS::Components::MonoBridgeData{{}, character.bar, desc.hasBar, false});
        if (desc.enemy)
        {
            world.Add(character.entity, Enemies::EnemyData{desc.coins});
        }
        return character;
    }

    // A child entity of `parent` (its child list is filled by the transform system in the next frame).
    Engine::Entity MakeChild(Engine::Entity parent)
    {
        const Engine::Entity child = entities().Create();
        entities().Add(child, Engine::Translation{});
        entities().Add(child, Engine::LocalToWorld{});
        entities().Add(child, Engine::Parent{parent});
        return child;
    }

    // A hero at full health, handed to the spawner and ready after one frame, with game time running again
    // (the spawner stops it behind the start screen). The level places it at (1, 0, 2).
    Character MakeReadyHero()
    {
        Character hero = MakeCharacter({});
        entities().Add<SharedECS::Tags::PlayerData>(hero.entity);
        spawner->SetPlayer(hero.entity);
        game.StepFrames(1);
        EXPECT_TRUE(Managers::HeroSpawner::Ready()) << "the hero was not made ready";
        Engine::Time::SetTimeScale(1.0f);
        return hero;
    }

    void Kill(Engine::Entity entity, int health = 0)
    {
        entities().Get<SharedECS::Components::HealthData>(entity).health = health;
    }

    int Count(const std::string& eventName) const
    {
        return static_cast<int>(std::count_if(analytics.events.begin(), analytics.events.end(),
                                              [&](const RecordedEvent& event) { return event.name == eventName; }));
    }

    TestContent content;
    GameHarness game;
    AnalyticsRecorder analytics;
    Managers::HeroSpawner* spawner = nullptr;

private:
    static const TestContent& Written(const TestContent& content)
    {
        WriteLevelContent(content, {1});
        content.WriteAll({
            {"templates/coin.json", R"({"name": "Coin", "components": [
                {"type": "CollectiblesDataAuthoring", "_takeDistance": 1.5, "_moveSpeed": 10}, {"type": "CoinBody"}]})"},
            {"templates/spawner.json",
             R"({"name": "Spawner", "components": [{"type": "EntitySpawner", "_collectible": "template:coin"}]})"},
            {"templates/revive.json", R"({"name": "Revive", "components": [
                {"type": "CanvasGroup", "_alpha": 0, "_interactable": false, "_blocksRaycasts": false},
                {"type": "ReviveOverlay", "_bar": "#Bar", "_noThanks": "#NoThanks", "_canvasGroup": "#"}],
              "children": [
                {"name": "Bar", "components": [{"type": "Image", "_fillMethod": "Horizontal"}]},
                {"name": "Revive", "components": [{"type": "Image"}, {"type": "Button"},
                    {"type": "ReviveOverlayButton", "_overlay": "#", "_action": "Revive"}]},
                {"name": "NoThanks", "components": [{"type": "Image"}, {"type": "Button"},
                    {"type": "ReviveOverlayButton", "_overlay": "#", "_action": "Close"}]}]})"},
        });
        return content;
    }

    static GameHarnessOptions Options(const TestContent& content)
    {
        GameHarnessOptions options;
        options.contentRoot = content.Path();
        options.frameSeconds = kCombatFrameSeconds;
        options.registerGameSystems = false;
        options.registerComponents = [](Engine::ComponentTypeRegistry& registry)
        {
            RegisterSimulationTypes(registry);
            RegisterBuildingTypes(registry);
            RegisterFlowTypes(registry);
            registry.Register<CoinBody>();
        };
        return options;
    }
};
