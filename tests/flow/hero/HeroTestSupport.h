#pragma once

#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "app/GameTypes.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/conversion/SceneTransform.h"
#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "flow/CharacterHealthBarController.h"
#include "flow/FlowTypes.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/PlayerBaseAnimation.h"
#include "simulation/BaseAnimation.h"

#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>

// The hero's animation controller as the tests author it: its object carries the visible hero.
class TestHeroAnimation final : public BaseAnimation
{
public:
    OUTPOST_FIELDS(TestHeroAnimation);
    void SetMovementData(glm::vec3, glm::vec3) override {}
    void SetAttacking(bool) override {}
};

// How far the hero's set-up had got when the follow camera was shown.
struct CameraProbeSeen
{
    bool shown = false;
    bool heroInitialized = false;
    float timeScale = -1.0f;
    glm::vec3 heroTranslation{-1000.0f};
};

// Sits on the follow camera's object, which is authored hidden: when the camera manager shows it, this records
// how far the hero's set-up had got at that moment.
class CameraProbe final : public Engine::Behaviour
{
public:
    static inline CameraProbeSeen seen;

    OUTPOST_FIELDS(CameraProbe);

protected:
    void OnEnable() override
    {
        const Managers::HeroSpawner* spawner = Managers::HeroSpawner::instance.Get();
        Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
        seen.shown = true;
        seen.heroInitialized = spawner != nullptr && spawner->initialized();
        seen.timeScale = Engine::Time::timeScale();
        if (spawner != nullptr && target != nullptr)
        {
            if (const auto* translation = target->world().Entities().TryGet<Engine::Translation>(spawner->player()))
            {
                seen.heroTranslation = translation->Value;
            }
        }
    }
};

template <class T>
void RegisterIfMissing(Engine::ComponentTypeRegistry& registry)
{
    if (registry.TryGet(std::type_index(typeid(T))) == nullptr)
    {
        registry.Register<T>();
    }
}

// Every type the game scene's content names, registered once: the game's own types, then the tests'.
inline void RegisterGameSceneTypes(Engine::ComponentTypeRegistry& registry)
{
    if (registry.TryGet("GameLoader") == nullptr)
    {
        RegisterGameTypes(registry);
    }
    RegisterIfMissing<TestHeroAnimation>(registry);
    RegisterIfMissing<CameraProbe>(registry);
}

inline void RegisterGameSceneAssets(Engine::AssetTypeRegistry& registry)
{
    if (registry.TryGet("LevelListSO") == nullptr)
    {
        RegisterFlowAssets(registry);
    }
}

inline GameHarnessOptions HeroOptions(const std::filesystem::path& contentRoot)
{
    GameHarnessOptions options;
    options.contentRoot = contentRoot;
    options.registerGameSystems = false;
    options.registerAssets = RegisterGameSceneAssets;
    options.registerComponents = RegisterGameSceneTypes;
    return options;
}

// A hero template: the character, its bridge to the animation controller on "Model", the hand-over to the
// spawner, and two hand weapons as direct children (a gun model under the right one).
inline std::string HeroTemplate(const std::string& name, const std::string& settings)
{
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "CharacterAuthoring", "_settings": "asset:)" +
           settings + R"("},
        {"type": "MonoBridgeDataAuthoring", "anim": "#Model"},
        {"type": "PlayerAuthoring"},
        {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}],
     "children": [
        {"name": "Model", "components": [{"type": "TestHeroAnimation"}]},
        {"name": "LeftWeapon", "components": [{"type": "CharacterWeaponAuthoring"}]},
        {"name": "RightWeapon", "components": [{"type": "CharacterWeaponAuthoring"}],
         "children": [{"name": "Gun"}]}]})";
}

// Where the test level wants the hero.
inline const glm::vec3 kSpawnPosition{4.0f, 0.0f, -3.0f};
inline const glm::quat kSpawnRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));

// The game scene's content: two heroes (soldier "HeroA", roller "HeroB"), a level with its spawn point, and
// scene 1 with the level flow's objects, the hero spawner, the camera rig with its probe, the joystick and the
// start screen. With `levelLater` the level controller is authored inactive, so there is no level until the
// test switches it on (ActivateLevel).
inline void WriteGameContent(const TestContent& content, bool levelLater = false)
{
    content.WriteAll({
        {"assets/heroes/a.json", R"({"type": "PlayerSettingsSO", "maxVelocity": 5, "acceleration": 30,
            "_health": [90], "_aimDistance": [8], "_longAimDistance": [12]})"},
        {"assets/heroes/b.json", R"({"type": "PlayerSettingsSO", "maxVelocity": 9, "acceleration": 30,
            "_health": [120], "_aimDistance": [8], "_longAimDistance": [12]})"},
        {"assets/heroes/catalogue.json", R"({"type": "HeroContainerSO", "_heroes": [
            {"type": "soldier", "gamePrefab": "template:hero_a", "menuPrefab": "template:hero_a", "name": "A",
             "settings": "asset:heroes/a"},
            {"type": "roller", "gamePrefab": "template:hero_b", "menuPrefab": "template:hero_b", "name": "B",
             "settings": "asset:heroes/b"}]})"},
        {"templates/hero_a.json", HeroTemplate("HeroA", "heroes/a")},
        {"templates/hero_b.json", HeroTemplate("HeroB", "heroes/b")},
        {"assets/coins.json", R"({"type": "MoneySO"})"},
        {"assets/dollars.json", R"({"type": "DollarsSO"})"},
        {"assets/waves.json", R"({"type": "EnemySpawnData", "waves": [{"subwaves": [
            {"spawnEvents": [{"spawnerPosition": "TopLeft", "enemyType": "Regular", "amountOfEnemies": 3}]}]}]})"},
        {"assets/levels.json", R"({"type": "LevelListSO", "_levelData": [{"levels": [
            {"prefab": "template:level", "spawnData": "asset:waves"}]}]})"},
        {"templates/level.json", R"({"name": "Level",
            "components": [{"type": "LevelManager", "enemySpawnManager": "#Waves", "_playerSpawnPoint": "#HeroPoint"}],
            "children": [{"name": "Waves", "components": [{"type": "EnemySpawnManager"}]},
                         {"name": "HeroPoint", "position": [4, 0, -3], "rotation": [0, 90, 0]}]})"},
    });
    content.Write("scenes/1.json", std::string(R"({"name": "Game", "children": [
        {"name": "GameManager", "active": )") +
                                       (levelLater ? "false" : "true") +
                                       R"(, "components": [{"type": "GameManager",
            "_levels": "asset:levels", "_money": "asset:coins", "_dollars": "asset:dollars", "_ui": "#UI"}]},
        {"name": "UI", "components": [{"type": "UIManager", "_enemyCounter": "#UI/Counter",
            "_disableOnScreens": ["#UI/Hud"], "_enableOnScreens": ["#UI/Screens"]}],
         "children": [{"name": "Counter", "components": [{"type": "EnemyCounter"}]}, {"name": "Hud"},
                      {"name": "Screens"}]},
        {"name": "Bonuses", "components": [{"type": "BonusManager"}]},
        {"name": "Upgrades", "components": [{"type": "UpgradeManager", "_heroes": "asset:heroes/catalogue"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Cameras", "components": [{"type": "CameraManager", "_playerFollow": "#Cameras/Follow"}],
         "children": [{"name": "Follow", "active": false,
                       "components": [{"type": "FollowCamera", "damping": 0}, {"type": "CameraProbe"}]}]},
        {"name": "HeroSpawner", "components": [{"type": "HeroSpawner", "_heroes": "asset:heroes/catalogue"}]},
        {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "Joystick", "components": [
                {"type": "RectTransform", "_anchorMin": [0.5, 0.2], "_anchorMax": [0.5, 0.2], "_sizeDelta": [300, 300]},
                {"type": "Image"}, {"type": "Joystick"}]},
            {"name": "StartScreen", "components": [
                {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                {"type": "Image", "_color": [0, 0, 0, 0.3]},
                {"type": "StartScreen", "_zoneText": "#HUD/StartScreen/Zone", "_tapText": "#HUD/StartScreen/Tap",
                 "_shop": "#HUD/StartScreen/Shop", "_zoneFormat": "Zone {0}", "_continueText": "Continue",
                 "_startText": "Start"}],
             "children": [{"name": "Zone", "components": [{"type": "Text", "_raycastTarget": false}]},
                          {"name": "Tap", "components": [{"type": "Text", "_raycastTarget": false}]},
                          {"name": "Shop"}]}]}]})");
}

// A game on the content above (or the shipped content); pointer input goes to the engine's input as a finger.
class HeroGame
{
public:
    explicit HeroGame(const TestContent& content) : HeroGame(content.Path()) {}
    explicit HeroGame(const std::filesystem::path& contentRoot) : game(HeroOptions(contentRoot))
    {
        Engine::Input::Reset();
        CameraProbe::seen = CameraProbeSeen{};
        game.SendPointersToEngineInput();
    }
    ~HeroGame() { Engine::Input::Reset(); }

    void Start() { game.LoadScene(1); }

    // Switches the authored-inactive level controller on: the level is created at once.
    void ActivateLevel() { Object("GameManager").SetActive(true); }

    // An object of the scene by its path below the scene document's root ("HUD/StartScreen").
    Engine::GameObject& Object(const std::string& path)
    {
        for (Engine::GameObject* root : Engine::SceneManager::activeScene().rootObjects())
        {
            if (Engine::Transform* found = root->transform().Find(path))
            {
                return found->gameObject();
            }
        }
        ADD_FAILURE() << "the scene has no object \"" << path << "\"";
        return *Engine::SceneManager::activeScene().rootObjects().front();
    }

    Managers::HeroSpawner& spawner()
    {
        Managers::HeroSpawner* found = Managers::HeroSpawner::instance.Get();
        EXPECT_NE(found, nullptr) << "the scene has no HeroSpawner";
        return *found;
    }

    Engine::EntityManager& entities() { return game.entities(); }

    // The hero's translation; far away when the hero has none.
    glm::vec3 HeroTranslation()
    {
        const auto* translation = entities().TryGet<Engine::Translation>(spawner().player());
        return translation != nullptr ? translation->Value : glm::vec3(-1000.0f);
    }

    // The root object the hero entity was converted from.
    Engine::GameObject* HeroObject()
    {
        const auto* sceneObject = entities().TryGet<Engine::SceneTransform>(spawner().player());
        return sceneObject != nullptr && sceneObject->Value ? &sceneObject->Value->gameObject() : nullptr;
    }

    // A tap (down, then up a frame later) in the middle of the screen.
    void TapScreen()
    {
        const glm::vec2 middle = Engine::Input::screenSize() * 0.5f;
        game.InjectPointerDown(middle, 1);
        game.StepFrames(1);
        game.InjectPointerUp(middle, 1);
        game.StepFrames(1);
    }

    // A tap on the middle of a UI object ("HUD/PauseButton").
    void TapObject(const std::string& path)
    {
        const glm::vec2 middle = Object(path).GetComponent<Engine::RectTransform>()->ScreenRect().center();
        game.InjectPointerDown(middle, 1);
        game.StepFrames(1);
        game.InjectPointerUp(middle, 1);
        game.StepFrames(1);
    }

    GameHarness game;
};
