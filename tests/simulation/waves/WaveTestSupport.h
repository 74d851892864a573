#pragma once

#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "building/BuildingTypes.h"
#include "building/StandingBonusZoneController.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "flow/FlowTypes.h"
#include "flow/GameManager.h"
#include "services/InAppReview.h"
#include "simulation/EnemyCounter.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/SimulationTypes.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

namespace WaveTests
{

// Frames of a quarter second: every delay of these tests is a whole number of frames, so starts and spawns
// land on exact clock readings.
inline constexpr float kFrame = 0.25f;
// The clock reading of the first frame, in which the wave player starts.
inline constexpr double kFirstFrame = 0.25;

// The corners the test level furnishes (BottomRight has no spawner) and their spawn circle.
inline constexpr float kSpawnRadius = 1.5f;
struct Corner
{
    const char* name;
    float x, y, z;
};
inline constexpr Corner kCorners[] = {
    {"TopLeft", -20.0f, 0.0f, 20.0f}, {"TopRight", 20.0f, 0.5f, 20.0f}, {"BottomLeft", -20.0f, 0.0f, -20.0f}};

// One enemy as it woke: its template's root name, the corner it appeared at (by its spawn circle, "?" for
// none) and the game clock.
struct Spawned
{
    std::string kind;
    std::string corner;
    double at;

    bool operator==(const Spawned&) const = default;
    bool operator<(const Spawned& other) const
    {
        return std::tie(at, corner, kind) < std::tie(other.at, other.corner, other.kind);
    }
};

inline void PrintTo(const Spawned& spawned, std::ostream* out)
{
    *out << spawned.kind << "@" << spawned.corner << " t=" << spawned.at;
}

// The name of the corner whose spawn circle holds `position` at the corner's own height, or "?".
inline std::string CornerOf(glm::vec3 position)
{
    for (const Corner& corner : kCorners)
    {
        const float dx = position.x - corner.x;
        const float dz = position.z - corner.z;
        if (position.y == corner.y && std::sqrt(dx * dx + dz * dz) <= kSpawnRadius)
        {
            return corner.name;
        }
    }
    return "?";
}

// The marker of the test enemies: records every one that wakes, where and when.
class TestEnemy final : public Engine::Behaviour
{
public:
    static inline std::vector<Spawned> spawned;
    static inline std::vector<glm::vec3> positions; // in the same order

    OUTPOST_FIELDS(TestEnemy);

protected:
    void Awake() override
    {
        spawned.push_back({gameObject().name(), CornerOf(transform().position()), Engine::Time::time()});
        positions.push_back(transform().position());
    }
};

// One subwave start as the wave player raised it, with the save record's position at that moment.
struct SubwaveStart
{
    int subwave;
    float time;
    int amount;
    int savedWave;
    int savedSubwave;
    double at;

    bool operator==(const SubwaveStart&) const = default;
};

inline void PrintTo(const SubwaveStart& start, std::ostream* out)
{
    *out << "#" << start.subwave << " (time " << start.time << ", amount " << start.amount << ", saved "
         << start.savedWave << "/" << start.savedSubwave << ") at t=" << start.at;
}

template <class T>
void RegisterIfAbsent(Engine::ComponentTypeRegistry& registry)
{
    if (registry.TryGet(std::type_index(typeid(T))) == nullptr)
    {
        registry.Register<T>();
    }
}

// How the test level is laid out.
struct LevelOptions
{
    // The EnemySpawnData document of the level.
    std::string schedule;
    // LevelManager::bonuses as JSON.
    std::string bonuses = "[]";
    std::string theme = "zombie";
    int reviewLevel = 1;
    int reviewWave = 7;
};

inline nlohmann::ordered_json CornerSpawner(const Corner& corner)
{
    return {{"name", corner.name},
            {"position", {corner.x, corner.y, corner.z}},
            {"components",
             {{{"type", "Enemies::SpawnSystem::EnemySpawner"},
               {"enemyPrefabsCatalogSO", "asset:enemies/catalogue"},
               {"position", corner.name},
               {"spawnRadius", kSpawnRadius}}}}};
}

// The level: its wave player, the corner spawners of kCorners under one EnemySpawnersManagers, and a
// standing bonus zone.
inline std::string LevelTemplate(const LevelOptions& options)
{
    nlohmann::ordered_json spawners = nlohmann::ordered_json::array();
    nlohmann::ordered_json corners = nlohmann::ordered_json::array();
    for (const Corner& corner : kCorners)
    {
        spawners.push_back(std::string("#Spawners/") + corner.name);
        corners.push_back(CornerSpawner(corner));
    }
    const nlohmann::ordered_json level = {
        {"name", "Level"},
        {"components",
         {{{"type", "LevelManager"},
           {"enemySpawnManager", "#Waves"},
           {"enemyType", options.theme},
           {"reviewLevel", options.reviewLevel},
           {"reviewWave", options.reviewWave},
           {"bonuses", nlohmann::ordered_json::parse(options.bonuses)}}}},
        {"children",
         {{{"name", "Waves"}, {"components", {{{"type", "EnemySpawnManager"}, {"spawnersManager", "#Spawners"}}}}},
          {{"name", "Spawners"},
           {"components", {{{"type", "EnemySpawnersManagers"}, {"spawners", spawners}}}},
           {"children", corners}},
          {{"name", "Zone"},
           {"components", {{{"type", "StandingBonusZoneController"}, {"_adEventName", "Zone_rv"}}}}}}}};
    return level.dump(4);
}

// The game scene: the level flow's controller, the screen hub with its end panels and the counter (a text and
// a bar), and the bonus manager.
inline constexpr const char* kGameScene = R"({"name": "Game", "children": [
    {"name": "GameManager", "components": [{"type": "GameManager", "_levels": "asset:levels",
        "_money": "asset:coins", "_dollars": "asset:dollars", "_ui": "#UI"}]},
    {"name": "UI", "components": [{"type": "UIManager", "_enemyCounter": "#UI/Counter", "_losePanel": "#UI/Lose",
                                   "_winPanel": "#UI/Win"}],
     "children": [
        {"name": "Lose", "active": false, "components": [{"type": "LosePanel", "_dollars": "asset:dollars"}]},
        {"name": "Win", "active": false, "components": [{"type": "WinPanel", "_dollars": "asset:dollars"}]},
        {"name": "Counter", "components": [{"type": "EnemyCounter", "_text": "#UI/Counter/Text",
                                            "_fill": "#UI/Counter/Fill"}],
         "children": [{"name": "Text", "components": [{"type": "Text"}]},
                      {"name": "Fill", "components": [{"type": "Image"}]}]}]},
    {"name": "Bonuses", "components": [{"type": "BonusManager"}]}]})";

// The test enemies (one scene object each) and the zombie theme's list: Regular, Fast and a second Regular
// that the first entry hides; no Boss.
inline void WriteEnemies(const TestContent& content)
{
    content.WriteAll({
        {"templates/enemies/regular.json", R"({"name": "Regular", "components": [{"type": "TestEnemy"}]})"},
        {"templates/enemies/regular_b.json", R"({"name": "RegularB", "components": [{"type": "TestEnemy"}]})"},
        {"templates/enemies/fast.json", R"({"name": "Fast", "components": [{"type": "TestEnemy"}]})"},
        {"assets/enemies/zombies.json", R"({"type": "EnemyPrefabListSO", "enemies": [
            {"prefab": "template:enemies/regular", "type": "Regular"},
            {"prefab": "template:enemies/fast", "type": "Fast"},
            {"prefab": "template:enemies/regular_b", "type": "Regular"}]})"},
        {"assets/enemies/catalogue.json",
         R"({"type": "EnemyPrefabsCatalog", "_enemies": {"zombie": "asset:enemies/zombies"}})"},
    });
}

inline void WriteLevelContent(const TestContent& content, const LevelOptions& options)
{
    WriteEnemies(content);
    content.WriteAll({
        {"assets/coins.json", R"({"type": "MoneySO"})"},
        {"assets/dollars.json", R"({"type": "DollarsSO"})"},
        {"assets/waves.json", options.schedule},
        {"assets/levels.json", R"({"type": "LevelListSO", "_levelData": [{"levels": [
            {"prefab": "template:level", "spawnData": "asset:waves"}]}]})"},
        {"templates/level.json", LevelTemplate(options)},
        {"scenes/1.json", kGameScene},
    });
}

inline GameHarnessOptions WaveOptions(const TestContent& content)
{
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.frameSeconds = kFrame;
    options.registerGameSystems = false;
    // The wave plans come with the game's asset types, which the harness registers.
    options.registerComponents = [](Engine::ComponentTypeRegistry& registry)
    {
        RegisterSimulationTypes(registry);
        RegisterBuildingTypes(registry);
        RegisterFlowTypes(registry);
        RegisterIfAbsent<StandingBonusZoneController>(registry);
        RegisterIfAbsent<TestEnemy>(registry);
    };
    return options;
}

// A game scene playing the test level. The save record may be prepared between construction and Start().
class WaveGame
{
public:
    explicit WaveGame(const LevelOptions& options) : game(WaveOptions(WithContent(content, options)))
    {
        TestEnemy::spawned.clear();
        TestEnemy::positions.clear();
        InAppReview::ResetForTests();
    }
    ~WaveGame() { InAppReview::ResetForTests(); }
    WaveGame(const WaveGame&) = delete;
    WaveGame& operator=(const WaveGame&) = delete;

    // Loads the game scene and listens to the wave player; its first frame is still to come.
    void Start()
    {
        game.LoadScene(1);
        ASSERT_NE(Managers::GameManager::instance.Get(), nullptr);
        ASSERT_NE(spawnManager(), nullptr);
        spawnManager()->OnSubwaveComplete.Add(
            [this](int subwave, float time, int amount)
            {
                const SaveFile::MidGameSave& position = SaveFile::instance().gameData;
                starts.push_back({subwave, time, amount, position.wave, position.subWave, Engine::Time::time()});
            });
    }

    // Plays frames until the game clock reads at least `seconds`.
    void PlayUntil(double seconds)
    {
        while (Engine::Time::time() < seconds)
        {
            game.StepFrames(1);
        }
    }

    Enemies::SpawnSystem::EnemySpawnManager* spawnManager()
    {
        Managers::LevelManager* level = Managers::GameManager::instance->Level();
        return level != nullptr ? level->SpawnManager() : nullptr;
    }
    EnemyCounter* counter() { return Engine::SceneManager::FindObjectOfType<EnemyCounter>(); }
    std::string counterText()
    {
        return counter()->gameObject().transform().Find("Text")->gameObject().GetComponent<Engine::Text>()->text();
    }
    float counterFill()
    {
        return counter()
            ->gameObject()
            .transform()
            .Find("Fill")
            ->gameObject()
            .GetComponent<Engine::Image>()
            ->fillAmount();
    }

    // The enemies spawned so far, ordered by time, then corner and kind (spawns of one frame have no order).
    static std::vector<Spawned> SpawnedSorted()
    {
        std::vector<Spawned> sorted = TestEnemy::spawned;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    TestContent content;
    GameHarness game;
    std::vector<SubwaveStart> starts;

private:
    static const TestContent& WithContent(const TestContent& content, const LevelOptions& options)
    {
        WriteLevelContent(content, options);
        return content;
    }
};

} // namespace WaveTests
