#pragma once

#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "building/BuildingTypes.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/core/ParamMap.h"
#include "engine/io/Base64.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "flow/FlowTypes.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "sdk/TamberAnalytics.h"
#include "simulation/SimulationTypes.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// One event as the suite's stream handed it out, its parameters copied.
struct RecordedEvent
{
    std::string name;
    Engine::ParamMap parameters;
    bool isUserAcquisition = false;

    bool operator==(const RecordedEvent& other) const
    {
        return name == other.name && parameters == other.parameters && isUserAcquisition == other.isUserAcquisition;
    }
};

inline void PrintTo(const RecordedEvent& event, std::ostream* out)
{
    *out << event.name << " {";
    const char* separator = "";
    for (const auto& [key, value] : event.parameters)
    {
        *out << separator << key << ": ";
        *out << value;
        separator = ", ";
    }
    *out << "}" << (event.isUserAcquisition ? " (user acquisition)" : "");
}

// Every analytics event logged while it lives, in order.
class AnalyticsRecorder
{
public:
    AnalyticsRecorder()
    {
        _id = TamberAnalytics::Subscribe(
            [this](const TamberEvent& event, bool isUserAcquisition, const TamberTargets&)
            {
                events.push_back({event.name, event.parameters != nullptr ? *event.parameters : Engine::ParamMap{},
                                  isUserAcquisition});
            });
    }
    ~AnalyticsRecorder() { TamberAnalytics::Unsubscribe(_id); }
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    std::vector<RecordedEvent> events;

private:
    TamberAnalytics::ListenerId _id = 0;
};

// Runs what the test gives it in its next Update, as a button press inside a frame would.
class Presser final : public Engine::Behaviour
{
public:
    std::function<void()> press;

protected:
    void Update() override
    {
        if (press)
        {
            std::function<void()> once = std::move(press);
            press = nullptr;
            once();
        }
    }
};

// The wave schedule every test level plays: 3 + 2 and 4 enemies in wave 0; 5, 6 and 7 in wave 1.
inline constexpr int kScheduleEnemies = 27;
inline constexpr int kScheduleSubwaves = 5;
inline constexpr const char* kSchedule = R"({"type": "EnemySpawnData", "waves": [
    {"subwaves": [
        {"spawnEvents": [{"spawnerPosition": "TopLeft", "enemyType": "Regular", "amountOfEnemies": 3},
                         {"spawnerPosition": "TopRight", "enemyType": "Fast", "amountOfEnemies": 2}]},
        {"spawnEvents": [{"spawnerPosition": "BottomLeft", "amountOfEnemies": 4}]}]},
    {"subwaves": [
        {"spawnEvents": [{"amountOfEnemies": 5}]},
        {"spawnEvents": [{"amountOfEnemies": 6}]},
        {"spawnEvents": [{"amountOfEnemies": 7}]}]}]})";

// A level layout named `name`, with a wave player, a hero spawn point and one converted crate.
inline std::string LevelTemplate(const std::string& name)
{
    return R"({"name": ")" + name + R"(",
        "components": [{"type": "LevelManager", "enemySpawnManager": "#Spawner", "_playerSpawnPoint": "#HeroPoint"}],
        "children": [
            {"name": "Spawner", "components": [{"type": "EnemySpawnManager"}]},
            {"name": "HeroPoint", "position": [1, 0, 2]},
            {"name": "Crate", "position": [3, 0, 0],
             "components": [{"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}]}]})";
}

// The game scene as the level flow needs it: the controller, the screen hub with its panels and counter, the
// bonus manager, the joystick and the pause button with its panel.
inline std::string GameScene(float interTimer)
{
    return R"({"name": "Game", "children": [
        {"name": "GameManager", "components": [{"type": "GameManager", "_levels": "asset:levels",
            "_money": "asset:coins", "_dollars": "asset:dollars", "_ui": "#UI", "_interTimer": )" +
           std::to_string(interTimer) + R"(}]},
        {"name": "UI",
         "components": [{"type": "UIManager", "_upgrades": "#UI/Upgrades", "_losePanel": "#UI/Lose",
                         "_winPanel": "#UI/Win", "_enemyCounter": "#UI/Counter", "_disableOnScreens": ["#UI/Hud"],
                         "_enableOnScreens": ["#UI/Screens"]}],
         "children": [
            {"name": "Upgrades", "components": [{"type": "UpgradesPanel"}]},
            {"name": "Win", "active": false, "components": [{"type": "WinPanel", "_dollars": "asset:dollars"}]},
            {"name": "Lose", "active": false, "components": [{"type": "LosePanel", "_dollars": "asset:dollars"}]},
            {"name": "Counter", "components": [{"type": "EnemyCounter"}]},
            {"name": "Hud"},
            {"name": "Screens"}]},
        {"name": "Bonuses", "components": [{"type": "BonusManager"}]},
        {"name": "Joystick", "components": [{"type": "Joystick"}]},
        {"name": "Pause", "components": [{"type": "Pause", "_button": "#PauseButton", "_panel": "#Pause/Panel"}],
         "children": [{"name": "Panel", "active": false}]},
        {"name": "PauseButton", "components": [{"type": "Button"}]}]})";
}

// Level lists of the given sizes; list i level j is the template "levels/l<i>_<j>", named "Level <i>.<j>",
// with the sprite "zone<i>_<j>.png".
inline std::string LevelList(const std::vector<int>& listSizes)
{
    std::string lists;
    for (size_t list = 0; list < listSizes.size(); ++list)
    {
        std::string levels;
        for (int level = 0; level < listSizes[list]; ++level)
        {
            const std::string id = std::to_string(list) + "_" + std::to_string(level);
            levels += std::string(levels.empty() ? "" : ", ") + R"({"prefab": "template:levels/l)" + id +
                      R"(", "spawnData": "asset:waves", "sprite": "zone)" + id + R"(.png"})";
        }
        lists += std::string(lists.empty() ? "" : ", ") + R"({"levels": [)" + levels + "]}";
    }
    return R"({"type": "LevelListSO", "_levelData": [)" + lists + "]}";
}

// The content of a game scene with level lists of `listSizes`.
inline void WriteLevelContent(const TestContent& content, const std::vector<int>& listSizes = {2},
                              float interTimer = 180.0f)
{
    content.Write("assets/coins.json", R"({"type": "MoneySO"})");
    content.Write("assets/dollars.json", R"({"type": "DollarsSO"})");
    content.Write("assets/waves.json", kSchedule);
    content.Write("assets/levels.json", LevelList(listSizes));
    for (size_t list = 0; list < listSizes.size(); ++list)
    {
        for (int level = 0; level < listSizes[list]; ++level)
        {
            content.Write("templates/levels/l" + std::to_string(list) + "_" + std::to_string(level) + ".json",
                          LevelTemplate("Level " + std::to_string(list) + "." + std::to_string(level)));
        }
    }
    content.Write("scenes/1.json", GameScene(interTimer));
}

inline GameHarnessOptions LevelFlowOptions(const TestContent& content, float frameSeconds = 1.0f / 60.0f)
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

// "settings.data" of the data folder decoded: the save file as the next launch would read it.
inline nlohmann::ordered_json SavedFile(const std::filesystem::path& dataFolder)
{
    std::ifstream in(dataFolder / "settings.data", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<std::string> decoded = Engine::Base64::Decode(text);
    EXPECT_TRUE(decoded.has_value()) << "settings.data is missing or not Base64";
    return nlohmann::ordered_json::parse(decoded.value_or("{}"), nullptr, false);
}

// A game on the level flow's content, with the events recorded from its start.
class LevelGame
{
public:
    explicit LevelGame(const TestContent& content, float frameSeconds = 1.0f / 60.0f)
        : game(LevelFlowOptions(content, frameSeconds))
    {
    }

    // Loads the game scene; the save record is as the test left it.
    void Start() { game.LoadScene(1); }

    Managers::GameManager& manager()
    {
        Managers::GameManager* found = Managers::GameManager::instance.Get();
        EXPECT_NE(found, nullptr) << "the game scene has no GameManager";
        return *found;
    }

    template <typename T>
    T* Find()
    {
        return Engine::SceneManager::FindObjectOfType<T>();
    }

    // The object at `path` below the scene document's root ("UI/Win"), hidden objects included.
    Engine::GameObject* FindObject(const std::string& path)
    {
        for (Engine::GameObject* root : Engine::SceneManager::activeScene().rootObjects())
        {
            if (Engine::Transform* found = root->transform().Find(path))
            {
                return &found->gameObject();
            }
        }
        ADD_FAILURE() << "no object \"" << path << "\" in the scene";
        return nullptr;
    }

    // The component T on that object.
    template <typename T>
    T* FindAt(const std::string& path)
    {
        Engine::GameObject* object = FindObject(path);
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        EXPECT_TRUE(object == nullptr || component != nullptr) << "\"" << path << "\" has no such component";
        return component;
    }

    // The names of the events logged so far.
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const RecordedEvent& event : analytics.events)
        {
            names.push_back(event.name);
        }
        return names;
    }

    GameHarness game;
    AnalyticsRecorder analytics;
};
