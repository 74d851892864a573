#pragma once

#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "app/GameTypes.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/BuildPhysicsWorldSystem.h"
#include "engine/physics/ExportPhysicsWorldSystem.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/StatefulEvents.h"
#include "engine/physics/StatefulEventsSystem.h"
#include "engine/physics/StepPhysicsWorldSystem.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/LevelManager.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/Tags.h"

#include <gtest/gtest.h>

#include <string>

namespace EnemyTest
{

using namespace SharedECS::Components;
using Engine::Entity;

// The enemies' distances: the hero is taken within 6 and held up to 10.
constexpr float kAimDistance = 6.0f;
constexpr float kLongDistance = 10.0f;
constexpr int kEnemyDamage = 7;

inline void WriteArenaContent(const TestContent& content)
{
    content.WriteAll({
        {"assets/coins.json", R"({"type": "MoneySO"})"},
        {"assets/dollars.json", R"({"type": "DollarsSO"})"},
        {"assets/waves.json", R"({"type": "EnemySpawnData", "waves": [{"subwaves": [
            {"spawnEvents": [{"spawnerPosition": "TopLeft", "enemyType": "Regular", "amountOfEnemies": 1}]}]}]})"},
        {"assets/levels.json", R"({"type": "LevelListSO", "_levelData": [{"levels": [
            {"prefab": "template:level", "spawnData": "asset:waves"}]}]})"},
        {"assets/hero.json", R"({"type": "PlayerSettingsSO", "maxVelocity": 5, "acceleration": 30,
            "_health": [100], "_aimDistance": [8], "_longAimDistance": [12]})"},
        {"assets/heroes.json", R"({"type": "HeroContainerSO", "_heroes": [{"type": "soldier",
            "gamePrefab": "template:hero_model", "menuPrefab": "template:hero_model", "name": "Hero",
            "settings": "asset:hero"}]})"},
        {"templates/hero_model.json", R"({"name": "HeroModel"})"},
        {"templates/level.json", R"({"name": "Level",
            "components": [{"type": "LevelManager", "_playerSpawnPoint": "#HeroPoint"}],
            "children": [{"name": "HeroPoint", "position": [0, 0, -30]}]})"},
        {"scenes/1.json", R"({"name": "Game", "children": [
            {"name": "GameManager", "components": [{"type": "GameManager", "_levels": "asset:levels",
                "_money": "asset:coins", "_dollars": "asset:dollars", "_ui": "#UI"}]},
            {"name": "UI", "components": [{"type": "UIManager", "_enemyCounter": "#UI/Counter"}],
             "children": [{"name": "Counter", "components": [{"type": "EnemyCounter"}]}]},
            {"name": "Upgrades", "components": [{"type": "UpgradeManager"}]},
            {"name": "Cameras", "components": [{"type": "CameraManager", "_playerFollow": "#Cameras/Follow"}],
             "children": [{"name": "Follow", "active": false,
                           "components": [{"type": "FollowCamera", "damping": 0}]}]},
            {"name": "HeroSpawner", "components": [{"type": "HeroSpawner", "_heroes": "asset:heroes"}]}]})"},
    });
}

// The game's authored types.
inline void RegisterArenaTypes(Engine::ComponentTypeRegistry& registry)
{
    RegisterGameTypes(registry);
}

inline GameHarnessOptions ArenaOptions(const TestContent& content, float frameSeconds)
{
    WriteArenaContent(content);
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    options.frameSeconds = frameSeconds;
    options.registerComponents = RegisterArenaTypes;
    return options;
}

// A level in play for the enemy systems: the game scene's controller with its level, the hero spawner
// with a hero entity handed over and ready, and game time running (the start screen's pause lifted). No
// system runs until a test adds it; entities are made here in code.
class EnemyArena
{
public:
    explicit EnemyArena(float frameSeconds = 1.0f / 60.0f) : game(ArenaOptions(content, frameSeconds))
    {
        game.LoadScene(1);
        hero = entities.Create();
        entities.Add(hero, Engine::Translation{});
        entities.Add(hero, SharedECS::Tags::PlayerData{});
        entities.Add(hero, HealthData{100, 100});
        Managers::HeroSpawner::instance->SetPlayer(hero);
        game.StepFrames(1);
        EXPECT_TRUE(Managers::HeroSpawner::Ready()) << "the arena's hero never became ready";
        Engine::Time::SetTimeScale(1.0f);
    }

    Engine::World& world() { return game.world(); }
    Managers::LevelManager& level() { return *Managers::GameManager::instance->Level(); }

    // The physics systems in the fixed-step group, in the game's order; contact readers go after them.
    void AddPhysics()
    {
        auto& fixed = world().FixedStepGroup();
        fixed.Add<Engine::BuildPhysicsWorldSystem>();
        fixed.Add<Engine::StepPhysicsWorldSystem>();
        fixed.Add<Engine::ExportPhysicsWorldSystem>();
        fixed.Add<Engine::StatefulEventsSystem>();
    }

    void Place(Entity entity, glm::vec3 position) { entities.Get<Engine::Translation>(entity).Value = position; }

    // Something with health and a mailbox: a health entity that takes enemies' hits.
    Entity HealthHolder(glm::vec3 position, int health = 100)
    {
        const Entity entity = entities.Create();
        entities.Add(entity, Engine::Translation{position});
        entities.Add(entity, HealthData{health, health});
        entities.Add(entity, MonoData{});
        return entity;
    }

    // The level's base: attacked by enemies, never jumped at.
    Entity Base(glm::vec3 position, int health = 1000)
    {
        const Entity base = HealthHolder(position, health);
        entities.Add(base, Enemies::TargetForEnemy{base});
        entities.Add(base, Enemies::JumpIgnore{});
        level().SetBase(base, position);
        return base;
    }

    // An enemy without a body: what the targeting and jump rules read.
    Entity Enemy(glm::vec3 position, Entity target = Entity::Null)
    {
        const Entity enemy = entities.Create();
        entities.Add(enemy, Engine::Translation{position});
        entities.Add(enemy, Engine::Rotation{});
        entities.Add(enemy, Enemies::EnemyData{1});
        entities.Add(enemy, AimData{target, glm::vec3(0.0f), kAimDistance, kLongDistance});
        entities.Add(enemy, StatusData{});
        entities.Add(enemy, MonoData{});
        entities.Add(enemy, DamageData{kEnemyDamage});
        entities.Add(enemy, HealthData{50, 50});
        return enemy;
    }

    // A static body of `collider` at `position`.
    Entity Body(Engine::PhysicsCollider collider, glm::vec3 position)
    {
        const Entity entity = entities.Create();
        entities.Add(entity, Engine::Translation{position});
        entities.Add(entity, Engine::Rotation{});
        entities.Add(entity, std::move(collider));
        return entity;
    }

    // A static box that enemies attack; its hits go to `objectWithHealth`.
    Entity TargetBox(glm::vec3 position, Entity objectWithHealth, glm::vec3 halfExtents = glm::vec3(0.5f))
    {
        const Entity box = Body(Engine::PhysicsCollider::Box(halfExtents), position);
        entities.Add(box, Enemies::TargetForEnemy{objectWithHealth});
        return box;
    }

    // Gives an enemy a floating trigger sphere (radius 0.5) that lists its contacts.
    void GiveContactBody(Entity enemy)
    {
        Engine::PhysicsCollider collider = Engine::PhysicsCollider::Sphere(0.5f);
        collider.isTrigger = true;
        entities.Add(enemy, Engine::PhysicsMass::CreateDynamic(collider, 1.0f));
        entities.Add(enemy, std::move(collider));
        entities.Add(enemy, Engine::PhysicsVelocity{});
        entities.Add(enemy, Engine::PhysicsGravityFactor{0.0f});
        entities.AddBuffer<Engine::StatefulTriggerEvent>(enemy);
    }

    // The bridge's side of the attack hand-shake: the attack animation reached its attack moment.
    void RaiseAttackMoment(Entity enemy)
    {
        MonoData& mono = entities.Get<MonoData>(enemy);
        mono.animAttackCalled = true;
        mono.animAttackConsumed = false;
    }

    int Health(Entity entity) { return entities.Get<HealthData>(entity).health; }

    TestContent content;
    GameHarness game;
    Engine::EntityManager& entities = game.entities();
    Entity hero = Entity::Null;
};

} // namespace EnemyTest
