#pragma once

// A game scene for the building tests: the test's own templates, every authored type of the game, and an
// entity world that runs only the systems a test adds (as the game's list registers them). Buildings are
// instantiated from templates, so their conversions run as in a level; their entities are found through
// their ConvertToEntity.

#include "harness/GameHarness.h"
#include "harness/RegisteredSystems.h"
#include "harness/TestContent.h"

#include "building/BuildingTypes.h"
#include "engine/content/Instantiate.h"
#include "engine/conversion/ConvertToEntity.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flow/FlowTypes.h"
#include "simulation/Components.h"
#include "simulation/SimulationTypes.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>

// A spawn effect that plays only when asked.
inline const char* const kQuietEffect = R"({"type": "ParticleSystem", "playOnAwake": false, "looping": false})";

class BuildingScene
{
public:
    explicit BuildingScene(const std::map<std::string, std::string>& files, float frameSeconds = 1.0f / 60.0f)
        : game(Options(Written(content, files), frameSeconds))
    {
        game.BuildScene([](Engine::Scene&) {});
    }

    // A live copy of the template "templates/<name>.json" at `position`.
    Engine::GameObject& Place(const std::string& name, glm::vec3 position = glm::vec3(0.0f))
    {
        Engine::GameObject* object =
            Engine::Instantiate(Engine::TemplateRef(name), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    // The entity of a placed object's root (its ConvertToEntity).
    static Engine::Entity EntityOf(const Engine::GameObject& object)
    {
        const Engine::ConvertToEntity* convert = object.GetComponent<Engine::ConvertToEntity>();
        EXPECT_NE(convert, nullptr) << object.name() << " has no ConvertToEntity";
        return convert != nullptr ? convert->entity() : Engine::Entity::Null;
    }

    // A child object below `object` by its path ("Models/Built").
    static Engine::GameObject& Child(Engine::GameObject& object, const std::string& path)
    {
        Engine::Transform* found = object.transform().Find(path);
        EXPECT_NE(found, nullptr) << object.name() << " has no " << path;
        return found->gameObject();
    }

    Engine::EntityManager& entities() { return game.entities(); }
    Engine::World& world() { return game.world(); }
    bool Enabled(Engine::Entity entity) { return !entities().Has<Engine::Disabled>(entity); }
    SharedECS::Components::HealthData& Health(Engine::Entity entity)
    {
        return entities().Get<SharedECS::Components::HealthData>(entity);
    }

    TestContent content;
    GameHarness game;

private:
    static const TestContent& Written(const TestContent& content, const std::map<std::string, std::string>& files)
    {
        content.WriteAll(files);
        return content;
    }

    static GameHarnessOptions Options(const TestContent& content, float frameSeconds)
    {
        GameHarnessOptions options;
        options.contentRoot = content.Path();
        options.frameSeconds = frameSeconds;
        options.registerGameSystems = false;
        options.registerComponents = [](Engine::ComponentTypeRegistry& registry)
        {
            RegisterSimulationTypes(registry);
            RegisterBuildingTypes(registry);
            RegisterFlowTypes(registry);
        };
        return options;
    }
};
