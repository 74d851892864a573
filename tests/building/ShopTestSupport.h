#pragma once

// A game scene for the shop tests: the level flow's scene (controller, level, screen hub, joystick), the entity
// spawner with a coin template, a hero spawner made in code, and whatever zone or shop templates a test writes.
// The entity world runs only what a test adds (the zone system, as the game's list registers it), so a test
// sets the zones' contacts itself instead of moving bodies through physics. A recording link stands in for the
// level flow's card opening, so the cards a shop opens are seen whether or not a screen hub exists.

#include "flow/level/LevelFlowTestSupport.h"
#include "harness/GameHarness.h"
#include "harness/RegisteredSystems.h"
#include "harness/TestContent.h"

#include "building/BaseShopController.h"
#include "building/BuildingTypes.h"
#include "building/ShopZoneController.h"
#include "building/ShopZoneData.h"
#include "building/ShopZoneSystem.h"
#include "engine/content/Instantiate.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/core/Time.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/StatefulEvents.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "flow/FlowLevelLink.h"
#include "flow/FlowTypes.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "simulation/Components.h"
#include "simulation/SimulationTypes.h"
#include "simulation/Tags.h"
#include "simulation/state/MoneySO.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The level flow as the shops and zones see it, except that opening the cards is only recorded. Connected
// while it lives; the level flow's own link afterwards.
class CardRecorder final : public SharedECS::LevelLink
{
public:
    CardRecorder() { SharedECS::LevelLink::Connect(this); }
    ~CardRecorder() override { SharedECS::LevelLink::Connect(&Managers::FlowLevelLink::Instance()); }
    CardRecorder(const CardRecorder&) = delete;
    CardRecorder& operator=(const CardRecorder&) = delete;

    bool HeroReady() const override { return Flow().HeroReady(); }
    Engine::Entity Hero() const override { return Flow().Hero(); }
    bool SetPlayer(Engine::Entity hero) override { return Flow().SetPlayer(hero); }
    bool HasLevelFlow() const override { return Flow().HasLevelFlow(); }
    bool LevelDecided() const override { return Flow().LevelDecided(); }
    Managers::LevelLayout* PlayedLayout() const override { return Flow().PlayedLayout(); }
    void AddMoney(int amount) override { Flow().AddMoney(amount); }
    bool JoystickPressed() const override { return Flow().JoystickPressed(); }
    bool ShowUpgrades(UpgradeMode mode) override
    {
        opened.push_back(mode);
        return true;
    }

    // The card modes opened, in order.
    std::vector<UpgradeMode> opened;

private:
    static Managers::FlowLevelLink& Flow() { return Managers::FlowLevelLink::Instance(); }
};

// A shop that records the zone's level it sees at each purchase.
class RecordingShop final : public BaseShopController
{
public:
    OUTPOST_DERIVED_FIELDS(RecordingShop, BaseShopController);
    void OnUpgrade() override { levelsSeen.push_back(SaveFile::instance().gameData.GetShopLevel(type)); }

    std::vector<int> levelsSeen;
};

// Gives its object's entity a health (a zone's building in these tests).
class TestHealthAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    int health = 100;
    OUTPOST_FIELDS(TestHealthAuthoring, OUTPOST_FIELD(health));
    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager, Engine::GameObjectConversionSystem&) override
    {
        dstManager.Add(entity, SharedECS::Components::HealthData{health, 100});
    }
};

// How a test zone is authored.
struct ZoneDesc
{
    float coolDown = 0.0f;
    float startWaitTime = 0.0f;
    float adWaitTime = 1.0f;
    bool building = false;
};

// A zone selling a RecordingShop of the soldier type at "asset:prices", as the template "zone".
inline std::string ZoneTemplate(const ZoneDesc& desc)
{
    return R"({"name": "Zone", "components": [
        {"type": "RecordingShop", "shopType": "soldier"},
        {"type": "ShopZoneController", "_adEventName": "SoldierZone", "_shop": "#", "_dropPoint": "#DropPoint",
         "_money": "asset:coins", "_fill": "#Canvas/Fill", "_text": "#Canvas/Text", "_coolDown": )" +
           std::to_string(desc.coolDown) + R"(, "_prices": "asset:prices", "_adFill": "#Canvas/AdFill",
         "_adSign": "#Canvas/AdSign", "_adWaitTime": )" +
           std::to_string(desc.adWaitTime) + R"(}],
      "children": [
        {"name": "DropPoint", "position": [0, 1, 2]},
        {"name": "Trigger", "components": [
            {"type": "PhysicsShapeAuthoring", "shape": "Box", "size": [2, 2, 2], "isTrigger": true},
            {"type": "ShopZoneDataAuthoring", "health": )" +
           std::string(desc.building ? R"("#Trigger/Building")" : "null") +
           R"(, "canvas": "#Canvas", "uiController": "#", "startWaitTime": )" + std::to_string(desc.startWaitTime) +
           R"(},
            {"type": "ConvertToEntity"}],
         "children": [{"name": "Building", "components": [{"type": "TestHealthAuthoring", "health": 100}]}]},
        {"name": "Canvas", "children": [
            {"name": "Text", "components": [{"type": "WorldText"}]},
            {"name": "Fill", "components": [{"type": "WorldFillBar", "_bar": "#Canvas/Fill/Bar"}],
             "children": [{"name": "Bar"}]},
            {"name": "AdSign", "active": false},
            {"name": "AdFill", "active": false, "components": [{"type": "WorldFillBar", "_bar": "#Canvas/AdFill/Bar"}],
             "children": [{"name": "Bar"}]}]}]})";
}

// Price tables of these tests: key 0 sells two levels, key 2 one.
inline constexpr const char* kPrices =
    R"({"type": "PricesSO", "_prices": [{"key": 0, "value": [3, 5]}, {"key": 2, "value": [4]}]})";

class ShopGame
{
public:
    static constexpr float kFrameSeconds = 0.1f;
    // Where the level places the hero.
    static constexpr glm::vec3 kHeroPosition{1.0f, 0.0f, 2.0f};

    using ExtraTypes = std::function<void(Engine::ComponentTypeRegistry&)>;

    // `files` are written into the content beside the level flow's scene, the coin, the spawner and the prices;
    // `extraTypes` registers a test's own behaviours.
    explicit ShopGame(const std::map<std::string, std::string>& files = {}, float frameSeconds = kFrameSeconds,
                      ExtraTypes extraTypes = {})
        : game(Options(Written(content, files), frameSeconds, std::move(extraTypes)))
    {
        AddAsRegistered<ShopZoneSystem>(game.world().LateSimulationGroup());
        game.LoadScene(1);
        EXPECT_NE(Engine::Instantiate(Engine::TemplateRef("spawner")), nullptr);
        spawner = Engine::SceneManager::activeScene().CreateGameObject("Heroes")->AddComponent<Managers::HeroSpawner>();
        money = game.assets().Load<MoneySO>("coins").asset;
        EXPECT_NE(money, nullptr);
    }

    ~ShopGame()
    {
        Engine::Time::SetTimeScale(1.0f);
        ShopZoneSystem::stopUpdate = false;
    }

    Engine::EntityManager& entities() { return game.entities(); }

    // A hero entity handed to the spawner, ready after one frame, with game time running again (the spawner
    // stops it behind the start screen).
    Engine::Entity MakeReadyHero()
    {
        hero = entities().Create();
        entities().Add<SharedECS::Tags::PlayerData>(hero);
        entities().Add(hero, Engine::Translation{kHeroPosition});
        entities().Add(hero, Engine::LocalToWorld{glm::translate(glm::mat4(1.0f), kHeroPosition)});
        spawner->SetPlayer(hero);
        game.StepFrames(1);
        EXPECT_TRUE(Managers::HeroSpawner::Ready()) << "the hero was not made ready";
        Engine::Time::SetTimeScale(1.0f);
        return hero;
    }

    // The zone template "zone" placed at `position`, converted and shown; its controller.
    ShopZoneController* PlaceZone(glm::vec3 position = glm::vec3(-4.0f, 0.0f, 0.0f))
    {
        Engine::GameObject* object =
            Engine::Instantiate(Engine::TemplateRef("zone"), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(object, nullptr) << "the zone template did not load";
        if (object == nullptr)
        {
            return nullptr;
        }
        zoneObject = object;
        controller = object->GetComponent<ShopZoneController>();
        shop = object->GetComponent<RecordingShop>();
        for (Engine::Entity entity : entities().CreateQuery<ShopZoneData>().ToEntityArray())
        {
            zone = entity;
        }
        EXPECT_NE(zone, Engine::Entity::Null) << "the zone did not convert";
        // Its first frame, before which it shows its price; nothing touches it yet.
        game.StepFrames(1);
        return controller;
    }

    // The hero's contact with the zone in this state, from the next frame on.
    void Touch(Engine::EventState state)
    {
        auto& contacts = entities().Get<Engine::Buffer<Engine::StatefulTriggerEvent>>(zone);
        contacts.clear();
        contacts.push_back({0, 0, state, zone, hero});
    }
    // Nothing touches the zone.
    void Leave() { entities().Get<Engine::Buffer<Engine::StatefulTriggerEvent>>(zone).clear(); }
    // The hero enters, then stands in the zone from the next frame on.
    void EnterAndStand()
    {
        Touch(Engine::EventState::Enter);
        game.StepFrames(1);
        Touch(Engine::EventState::Stay);
    }

    ShopZoneData& zoneData() { return entities().Get<ShopZoneData>(zone); }
    int Level() { return SaveFile::instance().gameData.GetShopLevel(UpgradeMode::soldier); }
    std::string Text() { return Find<Engine::WorldText>("Canvas/Text")->text; }
    float Fill() { return Find<Engine::Image>("Canvas/Fill")->fillAmount(); }
    float AdFill() { return Find<Engine::Image>("Canvas/AdFill")->fillAmount(); }
    bool Shown(const char* path) { return Object(path).activeSelf(); }

    Engine::GameObject& Object(const char* path)
    {
        Engine::Transform* found = zoneObject->transform().Find(path);
        EXPECT_NE(found, nullptr) << "the zone has no " << path;
        return found->gameObject();
    }
    template <class T>
    T* Find(const char* path)
    {
        T* component = Object(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return component;
    }

    TestContent content;
    GameHarness game;
    AnalyticsRecorder analytics;
    CardRecorder cards;
    Managers::HeroSpawner* spawner = nullptr;
    MoneySO* money = nullptr;
    Engine::Entity hero = Engine::Entity::Null;
    Engine::GameObject* zoneObject = nullptr;
    ShopZoneController* controller = nullptr;
    RecordingShop* shop = nullptr;
    Engine::Entity zone = Engine::Entity::Null;

private:
    static const TestContent& Written(const TestContent& content, const std::map<std::string, std::string>& files)
    {
        WriteLevelContent(content, {1});
        content.WriteAll({
            {"templates/coin.json",
             R"({"name": "Coin", "components": [{"type": "CollectiblesDataAuthoring", "_takeDistance": 1.5, "_moveSpeed": 10}]})"},
            {"templates/spawner.json",
             R"({"name": "Spawner", "components": [{"type": "EntitySpawner", "_collectible": "template:coin"}]})"},
            {"assets/prices.json", kPrices},
        });
        content.WriteAll(files);
        return content;
    }

    static GameHarnessOptions Options(const TestContent& content, float frameSeconds, ExtraTypes extraTypes)
    {
        GameHarnessOptions options;
        options.contentRoot = content.Path();
        options.frameSeconds = frameSeconds;
        options.registerGameSystems = false;
        options.registerComponents = [extraTypes = std::move(extraTypes)](Engine::ComponentTypeRegistry& registry)
        {
            RegisterSimulationTypes(registry);
            RegisterBuildingTypes(registry);
            RegisterFlowTypes(registry);
            registry.Register<RecordingShop>();
            registry.Register<TestHealthAuthoring>();
            if (extraTypes)
            {
                extraTypes(registry);
            }
        };
        return options;
    }
};
